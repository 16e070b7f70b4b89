// audio_standins.h: the least of an audio engine that the toolbar controls talk to, while the system has
// none: the engine's global object "dsp" (its "attr_dspstate" switch and sample rate), the output
// objects "dac~" and "adoutput~", and the file recorder "sfrecord~", which writes WAV files through an
// audio file object from the samples it is handed. Each keeps a record of the messages it was sent, so
// that what the controls ask of the engine can be seen.
#pragma once

#include <string>
#include <vector>

#include "vorl/object.h"

// Registers "dac~", "adoutput~" and "sfrecord~" in "box", and makes the "dsp" object (audio off) bound
// to the symbol "dsp"; once.
void audiostandins_initclass();

namespace vorl::audiomidi {

// The sample rate the engine runs at.
inline constexpr double kStandinSampleRate = 44100;

// The messages a stand-in was sent, oldest first, each as its selector and its atoms' text joined by
// single spaces ("samptype float32"); empty for any other object.
std::vector<std::string> standin_messages(object *x);
// Forgets what the stand-in was sent.
void standin_clear(object *x);

// The audio engine's pass over a "sfrecord~": while it records, the frames of its channels (one array
// each, as many as the object has channels) go to its file. The audio thread calls it.
void sfrecord_perform(object *recorder, const float *const *channels, int frames);

}  // namespace vorl::audiomidi
