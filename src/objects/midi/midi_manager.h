// midi_manager.h: what the MIDI port objects use of the system MIDI manager. The manager lives in a
// higher layer, so it installs this table of its operations when it starts; until then, and whenever
// no table is installed, the objects see a manager without ports (16 channels each way, nothing sent).
#pragma once

#include <cstdint>

#include "vorl/midipacket.h"
#include "vorl/object.h"

namespace vorl::objects::midi {

// Direction arguments: non-zero for input ports, 0 for output ports.
struct MidiManager {
    long (*hasdriver)();  // 1 when a MIDI driver is loaded
    void (*listinfo)();   // posts the input and output ports
    midiportinfo *(*idtoport)(int64_t id, long input);
    midiportinfo *(*abbrevtoport)(long abbrev, long input);
    midiportinfo *(*indextoport)(long index, long input);  // among ports not marked deleted
    midiportinfo *(*offsettoport)(long offset, long input);
    long (*inchans)();   // 16 per input port, 16 without any
    long (*outchans)();  // 16 per output port, 16 without any
    // The port of that name; with loose, else the first whose lower-cased name holds the lower-cased name.
    midiportinfo *(*nametoport_flags)(symbol *name, long input, long loose);
    // Asks the drivers once to open their ports; nothing for an interface whose "plugcontext" is not 2.
    void (*openports)(object *plug_interface);
    // The id of the port of that exact name, else of the port with the name's single letter (abbrev and
    // found set); "none" and "all" give 0; otherwise the first port's id (-1 without ports), found 0.
    int64_t (*parseport)(symbol *name, long input, short *abbrev, short *found);
    // One message of count bytes (1 to 3) to the port's driver.
    void (*sendbytes)(midiportinfo *port, long count, long byte1, long byte2, long byte3);
};

// Installs the manager's table (kept, not copied; null: none). Every member must be set.
void set_midi_manager(const MidiManager *manager);
// The installed table, or the one of a manager without ports.
const MidiManager &midi_manager();

}  // namespace vorl::objects::midi
