// jpatchercontroller_newobjects.h: what an edit that makes boxes asks of the controller once they are
// made: their load bangs wait for the end of the transaction.
#pragma once

#include "vorl/object.h"

// When the preference "loadbangonpaste" is on and no workspace restore is under way, the boxes the
// controller's patcher logged as new join the controller's load-bang queue.
void jpatchercontroller_queueloadbangfornewobjects(object *controller);
