// midisetup.h: the user interface of the system MIDI manager: its hooks (opening the "MIDI Setup"
// window, telling every box of every patcher about changed and removed ports), the window itself (the
// setup object "midisetup" with its locked patcher holding one "deviceviewer" box), and the port menus
// given to the MIDI object classes.
#pragma once

#include "vorl/class.h"
#include "vorl/midipacket.h"
#include "vorl/object.h"

// Replaces the manager's hooks "open", "updateobjects", "reassignobjects", "midisetup_invalidate",
// "init" and "uninit", and gives the MIDI object classes registered so far their port menus. Runs at
// start-up before the manager is made.
void sysmidi_ui_initclass();
// Gives the class the port menus: its "dblclick", "objectspecific_enumerate" and
// "objectspecific_itemchosen" replaced.
void midicommon_ui_initclass(vorlclass *c);
// Registers "devdisplay", "deviceviewer" and "midisetup", once.
void midisetup_initclass();
// Shows the window, making it when there is none.
void sysmidi_setup();
void midisetup_show();
// Redraws the window's viewer when the window is open.
void midisetup_invalidate();

namespace vorl::views::midisetup {

// The setup object while the window exists, else null; its viewer box and patcher.
object *current_setup();
object *setup_viewer(object *setup);
object *setup_patcher(object *setup);
// The window's place for its next opening: left, top, width, height.
void remembered_rect(double rect[4]);
// Sends the message to the object of every box of every patcher (top-level and nested) that has the
// method: with the port and the direction, or, as the removals are, with the port alone.
void broadcast(symbol *message, midiportinfo *port, long input, bool with_direction);

}  // namespace vorl::views::midisetup
