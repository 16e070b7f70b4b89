// overridden_prototype.h: the prototype dictionary a patcher gives a class in place of the class's
// own, as objects are made from it.
#pragma once

#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"

// The prototype dictionary the patcher overrides the class's with, asked of it by the class's name (the
// form its "getoverriddenprototype" message takes), not copied; null when it answers none or cannot be asked.
_dictionary *object_overriddenprototype(object *patcher, vorlclass *c);
