// preferences.h: the application's preferences, attributes of the class of the global object "vorl",
// declared by the parts that own them and read and written by name (the exported functions are in
// vorl/preferences.h); inside the application, the global object they belong to and the hook that
// gives its class the preferences.
#pragma once

#include "vorl/class.h"
#include "vorl/dictionary.h"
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

// An attribute file's whole dictionary, read only when it is there and no larger than the restore
// takes (1 MiB): null otherwise. Nothing is kept aside; the restore decides what to do with a bad file.
_dictionary *read_preferences_file(const char *filename, short path);

// The syntax colour set the preferences file held when the early start-up read it, for the colour
// themes to compare with the set their themes select; null when the file held none (or no symbol).
symbol *stored_syntaxcolorset();

}  // namespace vorl::prefs
