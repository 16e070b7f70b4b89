// preferences.h: the application's preferences, attributes of the one preferences object, declared by
// the subsystems that own them and read and written by name. Until the preferences file and window
// exist, they hold what is declared and set while the application runs.
#pragma once

#include "vorl/class.h"
#include "vorl/object.h"

extern "C" {

// Declares the preference name of type type ("long", "char", "symbol", ...) on the preferences object's
// class, with the getter and setter when given, and its label, style and category; a name already
// declared keeps its attribute and takes the new label, category, style and accessors. The attribute.
void *preferences_define(const char *name, const char *type, const char *label, const char *style,
                         const char *category, long attrflags, method get, method set, long flags);
// The preferences object's class.
vorlclass *preferences_class(void);
// The first value of the preference as an integer, 0 when it has none.
long preferences_getlong(const char *name);
// Sets the preference through its attribute (so its setter applies): the set's error code.
long preferences_setlong(const char *name, long value);

}  // extern "C"

namespace vorl::prefs {

// The preferences object, made on first use.
object *preferences_object();

}  // namespace vorl::prefs
