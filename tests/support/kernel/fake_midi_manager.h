// fake_midi_manager.h: a system MIDI manager for tests, installed as the kernel's MIDI manager table for
// as long as it lives (the table installed before it is put back at its end): two input ports, "Fake
// In A" (letter a, channel offset 0) and "Fake In B" (letter b, offset 16), and two output ports, "Fake
// Out A" and "Fake Out B", alike. It records what is sent to its outputs and passes input from its ports
// through the scheduler's MIDI packet dispatch, as the scheduler's poll does with what the drivers
// queue; it queues nothing itself, so the poll keeps the kernel's answers (no driver in use, no packet).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "kernel/sched/interface_sysmidi.h"

namespace vorl::test {

class FakeMidiManager final : public interface_sysmidi {
public:
    FakeMidiManager();
    ~FakeMidiManager() override;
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

    long hasdriver() override { return 1; }
    midiportinfo *idtoport(int64_t id, long input) override;
    midiportinfo *abbrevtoport(long abbrev, long input) override;
    midiportinfo *indextoport(long index, long input) override;
    midiportinfo *offsettoport(long offset, long input) override;
    long inchans() override { return 16 * 2; }
    long outchans() override { return 16 * 2; }
    midiportinfo *nametoport_flags(symbol *name, long input, long loose) override;
    void openports(object *x) override;
    int64_t parseport(symbol *name, long input, short *abbrev, short *found) override;
    // Outputs take part in mapping feedback when a test sets their mapping.
    long has_outgoing_mapping() override;
    long getindexedports(long input, midiportinfo ***ports) override;
    void sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3) override;

private:
    midiportinfo *ports(long input) { return input ? inputs_ : outputs_; }
    template <typename Test>
    midiportinfo *find(long input, Test test);

    midiportinfo inputs_[2]{};
    midiportinfo outputs_[2]{};
    mutable std::mutex mutex_;
    std::vector<std::string> sent_;
    long openports_calls_ = 0;
    interface_sysmidi *previous_ = nullptr;
};

}  // namespace vorl::test
