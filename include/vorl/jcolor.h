/* jcolor.h: the theme colours, the named colours of the application's own interface (toolbars,
   menus, inlets and outlets, the console and so on). Each is a record under a colour id with an on
   colour and, for two-state elements, an off colour. Views read them by id when they paint, so a
   changed colour shows at the next paint. Main thread. */
#ifndef VORL_JCOLOR_H
#define VORL_JCOLOR_H

#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

VORL_BEGIN_C

/* Flag bit 0 of a record: the colour has no off colour. */
#define JCOLOR_FLAG_NO_OFFCOLOR 1

typedef struct _jcolor {
    symbol *id;
    t_jrgba oncolor;
    t_jrgba offcolor; /* meaningful only while flag bit 0 is clear */
    long flags;
    symbol *label;      /* the name shown to users, a second key; null for none */
    symbol *category;   /* null for none */
    symbol *visibility; /* "hidden", "essential" or anything else; null for none */
} t_jcolor;

/* Makes the record of id from both colours (copied), replacing one already there, and enters it under
   its label when it has one. Label, category and visibility may be null. */
t_jcolor *jcolor_new(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags,
                     const char *label, const char *category, const char *visibility);
/* The record of an id, or of a label; null when there is none. */
t_jcolor *jcolor_lookup(symbol *id);
t_jcolor *jcolor_lookup_label(symbol *label);
/* Copies the on colour into rgba and, when the record has one, the off colour into off (either may be
   null; an off colour the record lacks leaves off as it was): 0, or -1 for an unknown id with nothing
   written. Ids only, never labels. */
long jcolor_getcolor(symbol *id, t_jrgba *rgba, t_jrgba *off);
/* Sets the on colour of the id (a record without an off colour is made for an id not known yet):
   0, or -1 for a null id or colour. */
long jcolor_setcolor(symbol *id, const t_jrgba *rgba);

VORL_END_C

#endif
