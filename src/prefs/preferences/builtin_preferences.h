// builtin_preferences.h: the application's own preferences, declared with their defaults on the
// preferences' class when it is made. So far the two patching preferences a new patcher view reads,
// "patchingmargin" and "autolockunselected": 0 off, 1 on, 2 (the default) the last used, kept in the
// simple preferences; "disableschedstop", which keeps the menu from stopping the scheduler; and those the
// editing code reads ("autofixwidth", "patchingmechanics", "loadbangonpaste",
// "autoconnectusesmouseposition", "autocompletionspace", "syntaxcoloring", "crashrecovery"); and
// "externaleditor", the external text editor's name, which document windows offer to open files with.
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
