// jpatchercontroller_prototypes.h: the controller's edits from saved object prototypes: their values set
// on a box, or a box made from one taking a box's place.
#pragma once

#include "vorl/jpatcher_api.h"

// Sets on the box every attribute value of the first box of the box class's prototype of that name
// that the user may read on the box, its rectangles aside, as one step named "<Apply Prototype> (name)".
// 0, or -1 without such a prototype.
long jpatchercontroller_applychangesfromboxprototype(object *controller, t_jbox *box, symbol *name);

// Replaces the box by a box made from the box class's prototype of that name (with the replacement flags
// of "replace"), as one step named "<Apply Prototype> (name)"; a prototype in the older text form is
// read through a patcher of its own. Answers -1 whether or not there was such a prototype.
long jpatchercontroller_applyboxprototype(object *controller, t_jbox *box, symbol *name, long flags);
