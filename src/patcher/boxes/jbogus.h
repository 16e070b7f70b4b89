// jbogus.h: placeholders for boxes whose class is missing. "jbogus" is the object an object box holds
// when its object could not be made; "juibogus" is a box of its own standing for a user-interface box
// that could not be made. Both keep their box's text, keys and cords and accept every message silently.
#pragma once

#include "vorl/jpatcher_api.h"

// Makes and registers "jbogus" and "juibogus" in the namespace "box", once.
void jbogus_initclass();
