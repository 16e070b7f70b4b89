// interface_sysmidi.cpp: the kernel's own answers for the MIDI manager (there is none), the table in
// use and its stubs.
#include "kernel/sched/interface_sysmidi.h"

#include "kernel/interface/installed_table.h"

namespace {

// What a port serves, and so the channel count when there is no port.
constexpr long channels_per_port = 16;

}  // namespace

// None of these methods is pure, so a table that overrides only some of them inherits the answers
// below for the rest.
long interface_sysmidi::hasdriver() { return 0; }
void interface_sysmidi::listinfo() {}
midiportinfo *interface_sysmidi::idtoport(int64_t, long) { return nullptr; }
midiportinfo *interface_sysmidi::abbrevtoport(long, long) { return nullptr; }
midiportinfo *interface_sysmidi::indextoport(long, long) { return nullptr; }
midiportinfo *interface_sysmidi::offsettoport(long, long) { return nullptr; }
long interface_sysmidi::inchans() { return channels_per_port; }
long interface_sysmidi::outchans() { return channels_per_port; }
midiportinfo *interface_sysmidi::nametoport_flags(symbol *, long, long) { return nullptr; }
void interface_sysmidi::openports(object *) {}

// Both results are written even though no port is found, so the caller never reads them unset.
// They are written untested and so must not be null.
int64_t interface_sysmidi::parseport(symbol *, long, short *abbrev, short *found)
{
    *abbrev = 0;
    *found = 0;
    return 0;
}

long interface_sysmidi::has_outgoing_mapping() { return 0; }

long interface_sysmidi::getindexedports(long, midiportinfo ***ports)
{
    // Unlike the results of parseport, ports may be null here. Otherwise it is set to null, so the
    // caller is not left with a stale array pointer next to the count of 0.
    if (ports)
        *ports = nullptr;
    return 0;
}

void interface_sysmidi::sendbytes(midiportinfo *, long, long, long, long) {}
long interface_sysmidi::usingdriver() { return 0; }
long interface_sysmidi::haspacket() { return 0; }
// The packet is left untouched, and a loop that takes packets until false ends at once.
bool interface_sysmidi::takepacket(vorl::sched::MidiPacket &) { return false; }
void interface_sysmidi::stop() {}

namespace {

// Each forwarding function below asks for the table again instead of keeping a pointer, so a newly
// installed table serves from the next call on. They use the result untested and so rely on get
// giving a table even when none is installed.
vorl::installed_table<interface_sysmidi> s_table;

}  // namespace

interface_sysmidi *set_sysmidi_interface(interface_sysmidi *table) { return s_table.set(table); }

long interface_sysmidi_hasdriver() { return s_table.get()->hasdriver(); }
void interface_sysmidi_listinfo() { s_table.get()->listinfo(); }
midiportinfo *interface_sysmidi_idtoport(int64_t id, long input) { return s_table.get()->idtoport(id, input); }

midiportinfo *interface_sysmidi_abbrevtoport(long abbrev, long input)
{
    return s_table.get()->abbrevtoport(abbrev, input);
}

midiportinfo *interface_sysmidi_indextoport(long index, long input) { return s_table.get()->indextoport(index, input); }

midiportinfo *interface_sysmidi_offsettoport(long offset, long input)
{
    return s_table.get()->offsettoport(offset, input);
}

long interface_sysmidi_inchans() { return s_table.get()->inchans(); }
long interface_sysmidi_outchans() { return s_table.get()->outchans(); }

midiportinfo *interface_sysmidi_nametoport_flags(symbol *name, long input, long loose)
{
    return s_table.get()->nametoport_flags(name, input, loose);
}

void interface_sysmidi_openports(object *x) { s_table.get()->openports(x); }

int64_t interface_sysmidi_parseport(symbol *name, long input, short *abbrev, short *found)
{
    return s_table.get()->parseport(name, input, abbrev, found);
}

long interface_sysmidi_has_outgoing_mapping() { return s_table.get()->has_outgoing_mapping(); }

long interface_sysmidi_getindexedports(long input, midiportinfo ***ports)
{
    return s_table.get()->getindexedports(input, ports);
}

void interface_sysmidi_sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3)
{
    // All three bytes are passed whatever the count; with count 2, byte3 is not part of the
    // message.
    s_table.get()->sendbytes(port, count, byte1, byte2, byte3);
}

long interface_sysmidi_usingdriver() { return s_table.get()->usingdriver(); }
long interface_sysmidi_haspacket() { return s_table.get()->haspacket(); }
// This fetches the table separately from haspacket, so an earlier 1 from there promises nothing;
// only the result of this call tells whether packet was filled.
bool interface_sysmidi_takepacket(vorl::sched::MidiPacket &packet) { return s_table.get()->takepacket(packet); }
void interface_sysmidi_stop() { s_table.get()->stop(); }
