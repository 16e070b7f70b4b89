// patcherview_mappings.h: a patcher view's part in MIDI and key mapping (the mapping commands and their
// enablers, enabling a box for mapping, the learning-focus box) and in its window's toolbars (which
// commands a toolbar shows, the progress strip).
#pragma once

#include <string>

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"

namespace vorl::views {

// Enables mapping of the one selected box in the mode ("midi" or "key"); nothing unless exactly one
// box is selected.
void patcherview_enablemapping(_patcherview *x, symbol *mode);
// Turns the box's parameter on or off for mapping as one undoable step (when it differs); on, the
// patcher's mapping mode of that kind comes on and, in mapping mode, the box takes the learning focus;
// off, in mapping mode, the learning focus goes. Nothing for a box that cannot be mapped.
void patcherview_enablemapping_impl(_patcherview *x, symbol *mode, object *box, bool on);
// The text of the "enableformapping" item for the box of the mapping context menu.
std::string patcherview_enableformapping_text(_patcherview *x);
// "toolbarcommandvisible": 1 when a toolbar of the view's window shows the command; checkLists 0 asks
// only whether the command groups hide it.
long patcherview_toolbarcommandvisible(_patcherview *x, symbol *command, long checkLists);

// Registers the mapping commands and the learning-focus, toolbar and progress messages with the class
// "patcherview".
void declare_patcherview_mapping_messages(vorlclass *c);

}  // namespace vorl::views
