// midipacket.h (kernel): the dispatch with handle mapping that the poll uses, and the MIDI system's
// input queue as the scheduler sees it. The MIDI system lives in a higher layer: it installs its queue
// here when it starts, and until then the scheduler has no MIDI to take.
#pragma once

#include "vorl/midipacket.h"

// As sched_midipacket_scheduler; a non-zero enable also calls the handle-mapping hook.
void sched_midipacket_scheduler_impl(midiportinfo *port, unsigned char *bytes, long count, scheduler *s,
                                     long enable, double time);

namespace vorl::sched {

// A received packet: its port, bytes and time stamp in ms. Up to 16 bytes are held inline, longer data
// in a pointer block the packet owns and frees.
struct MidiPacket {
    midiportinfo *port = nullptr;
    long length = 0;
    double time = 0.0;
    unsigned char inline_bytes[16] = {};
    unsigned char *block = nullptr;

    MidiPacket() = default;
    MidiPacket(const MidiPacket &) = delete;
    MidiPacket &operator=(const MidiPacket &) = delete;
    ~MidiPacket();
    unsigned char *bytes() { return block ? block : inline_bytes; }
};

// The MIDI system's input queue: whether it has a driver, whether a packet waits, and taking one
// (false when none waits).
struct MidiSource {
    bool (*using_driver)();
    bool (*has_packet)();
    bool (*receive)(MidiPacket &packet);
};

// Installs the MIDI system's queue (null: none).
void set_midi_source(const MidiSource *source);
bool midi_in_use();
bool midi_has_packet();
bool receive_midi_packet(MidiPacket &packet);

}  // namespace vorl::sched
