// patcherview_contained.h: the patcher view's messages that put a component inside the view of one of
// its boxes, answer it, or let go of it.
#pragma once

#include "vorl/class.h"

namespace vorl::views {

// "setcontainedcomponent" (box, component): shown inside the box, following the canvas zoom;
// "setcontainedcomponentnotransform" the same sized in pixels; "getcontainedcomponent" (box);
// "forgetcontainedcomponent" (box): the box view lets go of it without deleting it.
void declare_patcherview_contained_messages(vorlclass *c);

}  // namespace vorl::views
