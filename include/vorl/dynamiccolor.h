/* dynamiccolor.h: dynamic colours: colour attributes that follow a named theme colour (jcolor.h) while
   they are on and hold a regular colour of their own while off. A class declares which of its colour
   attributes may follow one ("dynamiccolor_default" names the theme colour followed by default; a name
   that is a colour of the global style means "follow the style", which is not dynamic); each object
   keeps its state in a run-time list, saved as the attribute-attribute "expression" ("themecolor."
   and the colour id). Calls on an attribute without "dynamiccolor_default" answer -1 or nothing and
   change nothing. Main thread.
   Implemented by the prefs layer. */
#ifndef VORL_DYNAMICCOLOR_H
#define VORL_DYNAMICCOLOR_H
#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
VORL_BEGIN_C
/* Declares the class's attribute as one that may be dynamic. Flag 1: every object's list is built from
   all such attributes; flag 2: the default applies only inside the partner host. 0, or -1 for a
   missing attribute or an alias (which loses its default). */
long class_attr_dynamiccolor_init(vorlclass *c, symbol *attribute, long flags);
long object_attr_dynamiccolor_supported(object *x, symbol *attribute);
/* Whether the attribute follows its theme colour, and switching it. */
long object_attr_dynamiccolor_geton(object *x, symbol *attribute);
long object_attr_dynamiccolor_seton(object *x, symbol *attribute, long on);
/* The theme colour id followed (or that would be); a label given is taken as the id it labels. */
symbol *object_attr_dynamiccolor_getname(object *x, symbol *attribute);
long object_attr_dynamiccolor_setname(object *x, symbol *attribute, symbol *name);
/* The regular colour, used while off: 4 atoms (the caller's array when it offers 4); the setters make
   the attribute the object's own. */
long object_attr_dynamiccolor_getregular(object *x, symbol *attribute, long *count, atom **atoms);
long object_attr_dynamiccolor_setregular(object *x, symbol *attribute, long count, atom *atoms);
long object_attr_dynamiccolor_setregularrgba(object *x, symbol *attribute, const t_jrgba *rgba);
long object_attr_dynamiccolor_getregularrgba(t_jrgba *rgba, object *x, symbol *attribute);
/* The label of the followed colour, its id when it has none, null when the registry lacks it. */
symbol *object_attr_dynamiccolor_gethumanname(object *x, symbol *attribute);
/* Makes the attribute's value agree with its state: linked to its theme colour while on, its regular
   colour while off. */
long object_attr_dynamiccolor_apply(object *x, symbol *attribute);
/* 1 when it took a one-symbol set (a theme colour's id or label) for an attribute that may be dynamic,
   which then follows that colour; else 0, nothing changed. */
long object_attr_dynamiccolor_setsym_setup(object *x, symbol *attribute, long count, atom *atoms);
/* 1 when the attribute is on and follows its default colour. */
long object_attr_dynamiccolor_equalsdefault(object *x, symbol *attribute);
/* The id of the theme colour with that label (null for none); a colour id's label (the id when it has
   none, null when the registry lacks it); a colour id's colour (all zero when the registry lacks it:
   -1). */
symbol *dynamiccolor_humanname_to_colorname(symbol *label);
symbol *dynamiccolor_colorname_to_humanname(symbol *id);
long dynamiccolor_rgba_from_colorname(t_jrgba *rgba, symbol *id);
/* After an object was made from its saved dictionary: each dynamic colour stays on when the saved
   colour is its theme colour, and is switched off, keeping the saved colour as its regular one, when
   it differs. */
void object_dynamiccolor_postprocess(object *x, _dictionary *d);
/* Before saved attribute-attributes are restored: gives the per-object attribute-attributes to every
   attribute the dictionary names that may be dynamic. */
void dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d);
VORL_END_C
#endif
