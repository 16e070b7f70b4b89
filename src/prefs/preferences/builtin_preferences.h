// builtin_preferences.h: the application's own preferences, the catalogue declared on the global
// object's class as it is registered, with their labels, categories, editor styles and defaults; the
// integer ones the code reads often are answered where they are kept.
#pragma once

#include "vorl/object.h"

namespace vorl::prefs {

// Declares the built-in preferences on the preferences' class, as it is registered.
void define_builtin_preferences();

// "prioritizepatchlines": non-zero keeps the inlet and outlet zones of boxes inside them, so that cords
// close to a box stay within reach of the mouse. Read on every box hit test, hence no attribute lookup.
long prioritizepatchlines();
// Where the built-in integer or on/off preference of that name is kept, null for any other name; valid
// once the preferences' class is registered.
const long *builtin_long(symbol *name);

}  // namespace vorl::prefs
