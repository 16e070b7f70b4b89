// audio_engine.h: the audio signal-processing engine, a library of its own loaded once at start-up from
// a fixed place beside the executable (<executable folder>/../lib/vorl/VorlAudioAPI.so, never the
// search path); its entry "z_sysinit" is called once with null. The library stays loaded until the
// shut-down releases it.
#pragma once

#include <string>

// Loads the engine beside the running executable. Each failure posts its message and start-up goes on
// without the engine.
void ad_load_qzm();
// Releases the engine when one was loaded.
void ad_release_qzm();

namespace vorl::app {

// The engine's place for an executable in that folder; empty for an empty folder.
std::string audio_engine_path(const std::string &executable_folder);
// Loads the engine for an executable in that folder, as ad_load_qzm does; true when it is loaded.
bool load_audio_engine(const std::string &executable_folder);

}  // namespace vorl::app
