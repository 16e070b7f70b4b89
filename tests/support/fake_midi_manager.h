// fake_midi_manager.h: a system MIDI manager for tests, installed through the MIDI objects' manager
// table for as long as it lives: two input ports, "Fake In A" (letter a, channel offset 0) and
// "Fake In B" (letter b, offset 16), and two output ports, "Fake Out A" and "Fake Out B", alike. It
// records what is sent to its outputs and passes input from its ports through the scheduler's MIDI
// packet dispatch, as the scheduler's poll does with what the drivers queue.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "vorl/midipacket.h"
#include "vorl/object.h"

namespace vorl::test {

class FakeMidiManager {
public:
    FakeMidiManager();
    ~FakeMidiManager();
    FakeMidiManager(const FakeMidiManager &) = delete;
    FakeMidiManager &operator=(const FakeMidiManager &) = delete;

    // Port 0 is "a", port 1 "b".
    midiportinfo *input(int index) { return &inputs_[index]; }
    midiportinfo *output(int index) { return &outputs_[index]; }

    // The messages sent since the last call, which clears them, each as "<port name>: <bytes in hex>"
    // ("Fake Out A: E0 00 40").
    std::vector<std::string> sent();
    // One packet from an input port, through the dispatch, at the global scheduler's present time.
    void receive(int input, std::vector<unsigned char> bytes);
    // How often the objects asked for the ports to be opened.
    long openports_calls() const;

private:
    midiportinfo inputs_[2]{};
    midiportinfo outputs_[2]{};
    mutable std::mutex mutex_;
    std::vector<std::string> sent_;
    long openports_calls_ = 0;

    friend struct FakeMidiManagerTable;
};

}  // namespace vorl::test
