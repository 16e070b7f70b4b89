// jpatcher_services.h: the patcher messages of the small services: the mixer owner and the device
// attributes' definer.
#pragma once

#include "vorl/class.h"

void jpatcher_services_addmethods(vorlclass *c);
