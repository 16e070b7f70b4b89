// midipacket.h (kernel): the dispatch with handle mapping that the poll uses, and the record of a
// packet the poll takes from the MIDI manager's input queue (through interface_sysmidi.h).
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

}  // namespace vorl::sched
