// defaults_skins.h: the registration hooks that give the class "defaults" its skin messages ("loadskin"
// name, "saveskin") and the global object's class its "listskinfiles", which does nothing.
#pragma once

#include "vorl/class.h"

void defaults_register_skins(vorlclass *c);
void vorlobj_register_listskinfiles(vorlclass *c);
