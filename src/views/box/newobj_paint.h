// newobj_paint.h: the object box's painting and its syntax-coloured text, which the views add to the
// model's object box class while it registers.
#pragma once

#include "patcher/boxes/jnewobj.h"
#include "vorl/class.h"
#include "vorl/jfont.h"

// The class-registration hook of "newobj": the messages "paint", "willpainttext" and "colorizetext".
// Installed at start-up, before the class is made.
void jnewobj_register_paint(vorlclass *c);

// "paint": the fill and the margin bars, then the coloured text when the box draws its own.
void jnewobj_paint(t_jnewobj *x, object *view);
// "willpainttext": non-zero (and *flag set, when given) while syntax colouring applies to the box: the
// preference "syntaxcoloring" is 1, or 2 with the text colour inherited, and the box holds a real object.
long jnewobj_willpainttext(t_jnewobj *x, long *flag);
// "colorizetext": a new attributed string of the text in the patcher's syntax colours, runs cut before
// every space: the class name, then arguments, "@" attributes and the attributes' arguments.
t_jstring *jnewobj_colorizetext(t_jnewobj *x, const char *text);
