// inletoutlet_paint.h: how a subpatcher's "inlet" and "outlet" boxes paint themselves, which the views
// add to the model's classes while they register.
#pragma once

#include "vorl/class.h"
#include "vorl/jpatcher_api.h"

// The class-registration hook of "inlet" and of "outlet": the message "paint". Installed at start-up,
// before the classes are made.
void jinletoutlet_register_paint(vorlclass *c);

// "paint": the patcher's background, the triangle pointing down (into the patcher below an inlet, out
// of it below an outlet) and, on a box at least 14 wide, the box's number over it ("i" or "o" without
// a holding box).
void jinletoutlet_paint(t_jbox *x, object *view);
