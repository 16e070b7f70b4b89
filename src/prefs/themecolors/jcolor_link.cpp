// jcolor_link.cpp: colour attributes taken from theme colours.
#include "prefs/themecolors/jcolor_link.h"

#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"

long jcolor_linkcolor(object *x, symbol *theme, symbol *attribute)
{
    t_jrgba colour{};
    if (!x || jcolor_getcolor(theme, &colour, nullptr) != 0)
        return -1;
    atom values[4];
    atom_setfloat(values, colour.red);
    atom_setfloat(values + 1, colour.green);
    atom_setfloat(values + 2, colour.blue);
    atom_setfloat(values + 3, colour.alpha);
    return object_attr_setvalueof(x, attribute, 4, values) == 0 ? 0 : -1;
}
