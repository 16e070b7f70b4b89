/* attrservices.h: what every attribute editor (the inspector, the format palette, the patcher
   controller, externals) asks of an attribute: the kind of editor it wants, its value as text, its
   enumeration, whether it still holds the recorded transform default, and how one copied attribute
   value is pasted onto other objects.
   Implemented by the prefs layer. */
#ifndef VORL_ATTRSERVICES_H
#define VORL_ATTRSERVICES_H

#include "vorl/object.h"

VORL_BEGIN_C

struct _dictionary;

/* The editor the attribute wants: its "style" ("fontsize" for an "enum" style on "fontsize" or
   "default_fontsize"), else "flonum", "number" or "text_onesymbol" for one value of those types, else
   "text". */
symbol *object_attr_geteditortype(object *x, symbol *name);
/* The value as text (the frozen value with frozen set): *text is allocated for the caller unless *length
   is 0 and it points at the shared empty string. 0, or the conversion's result. */
long object_attr_gettext(object *x, symbol *name, long *length, char **text);
long object_attr_gettext_frozen(object *x, symbol *name, long frozen, long *length, char **text);
/* The "enumvals" atoms, allocated for the caller: 0, or -1 without them. */
long object_attr_getenumvals(object *x, symbol *name, long *count, atom **atoms);
/* 1 when the first four of at least four atoms are numbers from 0 to 1. */
long atoms_could_be_rgba(long count, atom *atoms);
/* 1 when the attribute is frozen and its frozen value equals its current value. */
long frozen_comparevalue(object *x, symbol *name);
/* 1 when the attribute was changed and differs from the class's entry in "transform-defaults.json". */
long object_attr_getdirty(object *x, symbol *name);
/* Applies the dictionary's value for the attribute (a fill's entries, or the first compatible value):
   0, or -1 with the object unchanged when no value fits. */
long dictionary_applyattributes(struct _dictionary *attributes, object *x, symbol *name);

VORL_END_C

#endif
