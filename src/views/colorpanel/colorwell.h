// colorwell.h: the colour well box ("colorwell"), least form: a hidden box that holds one colour or fill
// (and a theme colour) for an owner that edits a colour attribute through it. Its colour popup writes
// choices into it; it tells its attached clients "colorchange" (its fill description),
// "colorchange_dynamic" (a theme colour name) and the transaction begin and end it is told of. It draws
// nothing and has no popup of its own yet.
#pragma once

#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"

struct t_colorwell {
    t_jbox box;
    t_fillspec fill;  // "color" is fill.color
    symbol *colorattrname;
    long isfillattr;
    symbol *dynamiccolor;  // the theme colour chosen, or the empty symbol
    char dynamiccolor_on;
    char dynamiccolor_fillgradient;
    char dynamicenabled;  // theme colours may be chosen ("enabledynamiccolor")
    double bgcolor[4];
    symbol *preview;
    symbol *captiontext;
    symbol *dragrole;
    char draggable;
};

// Registers the box class "colorwell", once.
void colorwell_initclass();
