// preferences.h: the application's preferences, attributes of the class of the global object "vorl",
// declared by the parts that own them and read and written by name (the exported functions are in
// vorl/preferences.h); inside the application, the global object they belong to and the hook that
// gives its class the preferences.
#pragma once

#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/preferences.h"

extern "C" {

// The registration hook of the class "vorl": the class becomes the preferences' class and gets the
// built-in preferences.
void preferences_vorlclass(vorlclass *c);

}  // extern "C"

namespace vorl::prefs {

// The global object, the instance of the preferences' class bound to "vorl"; null before it is made.
object *preferences_object();

}  // namespace vorl::prefs
