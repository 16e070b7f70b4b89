// dynamiccolor.h: colour attributes that follow a theme colour. So far a class's colour attribute
// that names a theme colour it follows by default ("dynamiccolor_default") takes the colour of a
// theme colour set on it by id or label; a theme colour's name gives its label and its current colour.
#pragma once

#include "vorl/atom.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

extern "C" {

// 1 when it took a one-symbol value for the attribute: the attribute has a theme colour default and the
// symbol is a theme colour's id or label, whose colour the attribute now holds; else 0, nothing changed.
long object_attr_dynamiccolor_setsym_setup(object *x, symbol *attrname, long argc, atom *argv);

// A theme colour's name shown to users (its label), or null when the name is no theme colour or has no
// label.
symbol *dynamiccolor_colorname_to_humanname(symbol *name);
// The theme colour's current colour into rgba: 0, or -1 when the name is no theme colour (rgba untouched).
long dynamiccolor_rgba_from_colorname(symbol *name, t_jrgba *rgba);

}  // extern "C"
