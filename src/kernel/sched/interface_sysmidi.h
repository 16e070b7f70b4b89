// interface_sysmidi.h: what the scheduler and the MIDI port objects ask of the system MIDI manager,
// which the audio and MIDI layer keeps above them: the scheduler's poll takes the packets the drivers
// queue, and the objects look up ports and send through them. The audio and MIDI layer fills the
// table; with nothing above the kernel there is no manager: no ports, 16 channels each way, nothing
// sent, no packet. Direction arguments are non-zero for input ports, 0 for output ports.
#pragma once

#include <cstdint>

#include "vorl/midipacket.h"
#include "vorl/object.h"

namespace vorl::sched {
struct MidiPacket;
}

class interface_sysmidi {
public:
    virtual ~interface_sysmidi() = default;
    // 1 when a MIDI driver is loaded.
    virtual long hasdriver();
    // Posts the input and output ports.
    virtual void listinfo();
    virtual midiportinfo *idtoport(int64_t id, long input);
    virtual midiportinfo *abbrevtoport(long abbrev, long input);
    // Among the ports not marked deleted.
    virtual midiportinfo *indextoport(long index, long input);
    virtual midiportinfo *offsettoport(long offset, long input);
    // 16 per port of the direction, 16 without any.
    virtual long inchans();
    virtual long outchans();
    // The port of that name; with loose, else the first whose lower-cased name holds the lower-cased name.
    virtual midiportinfo *nametoport_flags(symbol *name, long input, long loose);
    // Asks the drivers once to open their ports; nothing for an object whose "plugcontext" is not 2.
    virtual void openports(object *x);
    // The id of the port of that exact name, else of the port with the name's single letter (abbrev and
    // found set); "none" and "all" give 0; otherwise the first port's id (-1 without ports), found 0.
    // Without a manager: 0, abbrev and found 0.
    virtual int64_t parseport(symbol *name, long input, short *abbrev, short *found);
    // 1 when an output port takes part in the MIDI mapping of parameters (their feedback).
    virtual long has_outgoing_mapping();
    // A new array of the direction's ports not marked deleted, ended by null (sysmem_freeptr frees it):
    // their count. Without a manager: null and 0.
    virtual long getindexedports(long input, midiportinfo ***ports);
    // One message of count bytes (1 to 3) to the port's driver.
    virtual void sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3);
    // 1 while a driver serves, which makes the poll look for packets.
    virtual long usingdriver();
    // 1 when the input queue holds a packet (a hint the timer thread reads to wake the poll early).
    virtual long haspacket();
    // The next queued packet into the scheduler's record; false when none waits.
    virtual bool takepacket(vorl::sched::MidiPacket &packet);
    // The scheduler closes: the drivers' preferences are written and the drivers stopped.
    virtual void stop();
};

// Installs the table (null puts the kernel's own answers back) and answers the one it replaces (null
// for the kernel's own), so that a stand-in can put it back.
interface_sysmidi *set_sysmidi_interface(interface_sysmidi *table);

long interface_sysmidi_hasdriver();
void interface_sysmidi_listinfo();
midiportinfo *interface_sysmidi_idtoport(int64_t id, long input);
midiportinfo *interface_sysmidi_abbrevtoport(long abbrev, long input);
midiportinfo *interface_sysmidi_indextoport(long index, long input);
midiportinfo *interface_sysmidi_offsettoport(long offset, long input);
long interface_sysmidi_inchans();
long interface_sysmidi_outchans();
midiportinfo *interface_sysmidi_nametoport_flags(symbol *name, long input, long loose);
void interface_sysmidi_openports(object *x);
int64_t interface_sysmidi_parseport(symbol *name, long input, short *abbrev, short *found);
long interface_sysmidi_has_outgoing_mapping();
long interface_sysmidi_getindexedports(long input, midiportinfo ***ports);
void interface_sysmidi_sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3);
long interface_sysmidi_usingdriver();
long interface_sysmidi_haspacket();
bool interface_sysmidi_takepacket(vorl::sched::MidiPacket &packet);
void interface_sysmidi_stop();
