// dynamiccolor.h: colour attributes that follow a theme colour. So far a class's colour attribute
// that names a theme colour it follows by default ("dynamiccolor_default") takes the colour of a
// theme colour set on it by id or label.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

extern "C" {

// 1 when it took a one-symbol value for the attribute: the attribute has a theme colour default and the
// symbol is a theme colour's id or label, whose colour the attribute now holds; else 0, nothing changed.
long object_attr_dynamiccolor_setsym_setup(object *x, symbol *attrname, long argc, atom *argv);

}  // extern "C"
