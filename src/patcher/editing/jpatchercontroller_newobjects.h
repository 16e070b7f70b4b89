// jpatchercontroller_newobjects.h: what an edit that makes boxes asks of the controller once they are
// made: their load bangs wait for the end of the transaction; and the one box an edit makes from a
// dictionary.
#pragma once

#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

// When the preference "loadbangonpaste" is on and no workspace restore is under way, the boxes the
// controller's patcher logged as new join the controller's load-bang queue.
void jpatchercontroller_queueloadbangfornewobjects(object *controller);

// One box made from the dictionary (taken and freed) in the controller's patcher, inside the open
// transaction; option 0x8 fits its width to its text. The new box, or null.
t_jbox *jpatchercontroller_createobject(object *controller, struct _dictionary *d, long options);
