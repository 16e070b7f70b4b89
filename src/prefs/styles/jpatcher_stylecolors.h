// jpatcher_stylecolors.h: the patcher's style colours: the attributes the styles give the patcher class
// when it registers, and the patcher's own colours written to and read from its dictionary.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/object.h"

struct _jpatcher;

extern "C" {

// The class-registration hook of "jpatcher": every colour of the default colour table becomes a style
// attribute of the patcher ("darkcolor" and "lightcolor" hidden, over "textcolor"'s value), and so do
// "textjustification" (made here) and the patcher's font attributes.
void jpatcher_class_style_init(vorlclass *c);
// "patchlinecolor": stores the colour and updates the patcher's cords.
long jpatcher_attr_setpatchlinecolor(_jpatcher *p, void *attr, long ac, atom *av);
// The colours the patcher holds its own value of, under their saved keys ("bgcolor" as
// "default_bgcolor", "locked_bgcolor" as "bgcolor", the others as named); and back, each through its
// setter, so that a read colour is the patcher's own.
void jpatcher_stylecolors_appendtodictionary(object *patcher, _dictionary *d);
void jpatcher_stylecolors_fromdictionary(object *patcher, _dictionary *d);

}  // extern "C"
