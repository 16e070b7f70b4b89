// jnewobj_forward.h: the object box's messages that stand for the object it holds.
#pragma once

#include "patcher/boxes/jnewobj.h"

namespace vorl::patcher {

// Adds "mousedoubleclick", "drag_newobj_message", "objectspecific_enumerate", "objectspecific_itemchosen",
// "autocompletion", "noautolockunselected", "getimage" and "setimage" to the object box class.
void add_newobj_forwarding(vorlclass *c);

}  // namespace vorl::patcher
