// jmidifile.h: the record of the standard MIDI file object "jmidifile" and the operations its files
// share. Its callers (the sequencer and the score follower) make it by name and call its methods with
// untyped arguments; it keeps one time-ordered list of events with times in seconds.
#pragma once

#include <cstdint>

#include <juce_audio_basics/juce_audio_basics.h>

#include "vorl/midifile.h"
#include "vorl/object.h"

struct t_jmidifile {
    object ob;
    juce::MidiMessageSequence *events;    // every event, times in seconds
    juce::MidiFile *multitrack;           // the file last read, kept when it had two tracks or more
    juce::MidiMessageSequence *recorded;  // the events "addbyte" completed
    unsigned char *bytes;                 // the message "addbyte" is building
    uint32_t capacity;
    uint32_t length;
    unsigned char status;  // of the message being built; it stays as the running status
    double lasttime;       // milliseconds of the last byte added
    unsigned char insysex;
    double firsttempo;  // beats per minute of the file's first tempo event, 0 when none
    unsigned char includemeta;
};

namespace vorl::audiomidi {

// The toolkit file a name and path identifier name (the file must exist for reading), or an empty file.
juce::File midifile_locate(const char *name, short path, bool must_exist);

// Converts a track's times from seconds to ticks at 960 per quarter note, the tempo just before each
// event ruling the whole gap since the previous one. The note-on and note-off links are left as they
// are: only a sequence in memory has use for them.
void convert_seconds_to_ticks(juce::MidiMessageSequence &sequence, const juce::MidiMessageSequence &tempos);

}  // namespace vorl::audiomidi

long jmidifile_read(t_jmidifile *x, const char *name, short path);
long jmidifile_write(t_jmidifile *x, const char *name, short path, long type);
