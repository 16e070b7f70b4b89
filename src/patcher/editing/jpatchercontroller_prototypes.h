// jpatchercontroller_prototypes.h: the controller's edits from saved object prototypes.
#pragma once

#include "vorl/jpatcher_api.h"

// Sets on the box every attribute value of the first box of the box class's prototype of that name
// that the user may read on the box, its rectangles aside, as one step named "<Apply Prototype> (name)".
// 0, or -1 without such a prototype.
long jpatchercontroller_applychangesfromboxprototype(object *controller, t_jbox *box, symbol *name);
