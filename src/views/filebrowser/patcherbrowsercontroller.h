// patcherbrowsercontroller.h: the controller of a patcher window's browser side bar, one per window frame
// that has asked for it: the browse command whose browser is open and the patcher view it follows. The
// frame tells it when the side bar opens and closes and asks it which command is active.
// Browse commands chosen for a patcher view open and close its browser (views/filebrowser/patcherbrowser.h).
#pragma once

#include "vorl/object.h"

// Registers the "nobox" class "patcherbrowsercontroller", made with the patcher view to follow, the
// browser classes, and the browse commands as messages of patcher views; once.
void patcherbrowser_initclass();
