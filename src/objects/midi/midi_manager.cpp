// midi_manager.cpp: the installed MIDI manager table, and the one that stands for no manager.
#include "objects/midi/midi_manager.h"

#include <atomic>

namespace vorl::objects::midi {

namespace {

// Holds one atomic pointer to the table of manager operations and falls back on a built-in table
// whose entries report no ports and send nothing, so callers can call through the result of
// midi_manager without null checks. The release store in set_midi_manager pairs with the acquire
// load in midi_manager, so a thread that sees the pointer also sees the table's contents.
constexpr long channels_per_port = 16;

// The lambdas are matched to the members of MidiManager by position, so a change of member order
// must be repeated here.
const MidiManager no_manager{
    [] { return 0L; },
    [] {},
    [](int64_t, long) -> midiportinfo * { return nullptr; },
    [](long, long) -> midiportinfo * { return nullptr; },
    [](long, long) -> midiportinfo * { return nullptr; },
    [](long, long) -> midiportinfo * { return nullptr; },
    [] { return channels_per_port; },
    [] { return channels_per_port; },
    [](symbol *, long, long) -> midiportinfo * { return nullptr; },
    [](object *) {},
    [](symbol *, long, short *abbrev, short *found) -> int64_t {
        *abbrev = 0;
        *found = 0;
        return 0;
    },
    [](midiportinfo *, long, long, long, long) {},
};

std::atomic<const MidiManager *> s_manager{nullptr};

}  // namespace

void set_midi_manager(const MidiManager *manager) { s_manager.store(manager, std::memory_order_release); }

const MidiManager &midi_manager()
{
    // Loaded once, so the test and the dereference use the same pointer even when another thread
    // installs a table between them.
    const MidiManager *manager = s_manager.load(std::memory_order_acquire);
    return manager ? *manager : no_manager;
}

}  // namespace vorl::objects::midi
