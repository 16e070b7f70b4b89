// patcherbrowsercontroller.h: the controller of a patcher window's browser side bar, one per window frame
// that has asked for it: the browse command whose browser is open and the patcher view it follows. The
// frame tells it when the side bar opens and closes and asks it which command is active. This build makes
// no browsers yet, so no command is ever active and the bar opens empty.
#pragma once

#include "vorl/object.h"

// Registers the "nobox" class "patcherbrowsercontroller", made with the patcher view to follow; once.
void patcherbrowser_initclass();
