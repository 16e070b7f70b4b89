// jpatcher_draghandlers.h: the drop handler messages of the patcher ("drag_attr_attrui" ...
// "drag_patcher_dictionary"), each called with the drag, the item index, the view and its action's
// extra word.
#pragma once

#include "vorl/object.h"

void jpatcher_register_draghandlers(vorlclass *c);
