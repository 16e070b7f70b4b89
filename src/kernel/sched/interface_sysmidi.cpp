// interface_sysmidi.cpp: the kernel's own answers for the MIDI manager (there is none), the table in
// use and its stubs.
#include "kernel/sched/interface_sysmidi.h"

#include "kernel/interface/installed_table.h"

namespace {

// What a port serves, and so the channel count when there is no port.
constexpr long channels_per_port = 16;

}  // namespace

long interface_sysmidi::sysmidi_hasdriver() { return 0; }
void interface_sysmidi::sysmidi_listinfo() {}
midiportinfo *interface_sysmidi::sysmidi_idtoport(int64_t, long) { return nullptr; }
midiportinfo *interface_sysmidi::sysmidi_abbrevtoport(long, long) { return nullptr; }
midiportinfo *interface_sysmidi::sysmidi_indextoport(long, long) { return nullptr; }
midiportinfo *interface_sysmidi::sysmidi_offsettoport(long, long) { return nullptr; }
long interface_sysmidi::sysmidi_inchans() { return channels_per_port; }
long interface_sysmidi::sysmidi_outchans() { return channels_per_port; }
midiportinfo *interface_sysmidi::sysmidi_nametoport_flags(symbol *, long, long) { return nullptr; }
void interface_sysmidi::sysmidi_openports(object *) {}

int64_t interface_sysmidi::sysmidi_parseport(symbol *, long, short *abbrev, short *found)
{
    *abbrev = 0;
    *found = 0;
    return 0;
}

void interface_sysmidi::sysmidi_sendbytes(midiportinfo *, long, long, long, long) {}
long interface_sysmidi::sysmidi_usingdriver() { return 0; }
long interface_sysmidi::sysmidi_haspacket() { return 0; }
bool interface_sysmidi::sysmidi_takepacket(vorl::sched::MidiPacket &) { return false; }
void interface_sysmidi::sysmidi_stop() {}

namespace {

vorl::installed_table<interface_sysmidi> s_table;

}  // namespace

interface_sysmidi *set_sysmidi_interface(interface_sysmidi *table) { return s_table.set(table); }

long interface_sysmidi_hasdriver() { return s_table.get()->sysmidi_hasdriver(); }
void interface_sysmidi_listinfo() { s_table.get()->sysmidi_listinfo(); }
midiportinfo *interface_sysmidi_idtoport(int64_t id, long input) { return s_table.get()->sysmidi_idtoport(id, input); }

midiportinfo *interface_sysmidi_abbrevtoport(long abbrev, long input)
{
    return s_table.get()->sysmidi_abbrevtoport(abbrev, input);
}

midiportinfo *interface_sysmidi_indextoport(long index, long input)
{
    return s_table.get()->sysmidi_indextoport(index, input);
}

midiportinfo *interface_sysmidi_offsettoport(long offset, long input)
{
    return s_table.get()->sysmidi_offsettoport(offset, input);
}

long interface_sysmidi_inchans() { return s_table.get()->sysmidi_inchans(); }
long interface_sysmidi_outchans() { return s_table.get()->sysmidi_outchans(); }

midiportinfo *interface_sysmidi_nametoport_flags(symbol *name, long input, long loose)
{
    return s_table.get()->sysmidi_nametoport_flags(name, input, loose);
}

void interface_sysmidi_openports(object *x) { s_table.get()->sysmidi_openports(x); }

int64_t interface_sysmidi_parseport(symbol *name, long input, short *abbrev, short *found)
{
    return s_table.get()->sysmidi_parseport(name, input, abbrev, found);
}

void interface_sysmidi_sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3)
{
    s_table.get()->sysmidi_sendbytes(port, count, byte1, byte2, byte3);
}

long interface_sysmidi_usingdriver() { return s_table.get()->sysmidi_usingdriver(); }
long interface_sysmidi_haspacket() { return s_table.get()->sysmidi_haspacket(); }
bool interface_sysmidi_takepacket(vorl::sched::MidiPacket &packet) { return s_table.get()->sysmidi_takepacket(packet); }
void interface_sysmidi_stop() { s_table.get()->sysmidi_stop(); }
