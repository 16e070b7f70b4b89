// midifile_double.h: a stand-in for the MIDI file object ("jmidifile" in "nobox") that the sequencer
// core makes for its events: it holds events given by the test, builds events from the bytes a
// recording adds, and answers the calls the sequencer and the score follower make by name.
#pragma once

#include <vector>

#include "vorl/object.h"

namespace vorl::test {

struct MidiEvent {
    double time;
    std::vector<unsigned char> bytes;

    bool operator==(const MidiEvent &) const = default;
};

// Registers the stand-in class, once per process; objects made afterwards get it.
void midifile_double_up();

// The events the stand-in holds, to read or replace.
std::vector<MidiEvent> &midifile_events(object *midifile);

}  // namespace vorl::test
