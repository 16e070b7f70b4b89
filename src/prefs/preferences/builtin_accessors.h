// builtin_accessors.h: the built-in preferences whose reading or setting does more than hold a value:
// the drawing layer's zoom, the scheduler's settings, mirrors of the global object's attributes, the
// syntax colouring, the graphics engine, the plug-in scan state, the log settings, the OSC settings
// the patchers read and the OSCQuery server. Each getter and setter has the attribute accessor form.
#pragma once

#include "vorl/object.h"

namespace vorl::prefs::builtin {

using getter = long (*)(object *, void *, long *, atom **);
using setter = long (*)(object *, void *, long, atom *);
struct accessors {
    getter get;
    setter set;
};

// By preference name; {null, null} for a name without accessors of its own.
accessors accessors_of(const char *name);

// The notifiers of options, called with the attribute and the new value.
void colortitlebar_changed(object *attr, long value);
// The class lookup takes externals first while "prioritizeexterns" is on.
void prioritizeexterns_changed(object *attr, long value);
void oscqueryenable_changed(object *attr, long value);

// Where "syntaxcoloring" is kept, which box painting reads for every box.
const long *syntaxcoloring_value();

// The values set at start-up and the OSC settings' link to the patchers.
void reset_accessor_values();

}  // namespace vorl::prefs::builtin
