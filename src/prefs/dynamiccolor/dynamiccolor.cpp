// dynamiccolor.cpp: the names of dynamic colours: a label's colour id, an id's label, an id's colour.
#include "prefs/dynamiccolor/dynamiccolor.h"

#include "vorl/jcolor.h"

symbol *dynamiccolor_humanname_to_colorname(symbol *label)
{
    const t_jcolor *c = label ? jcolor_lookup_label(label) : nullptr;
    return c ? c->id : nullptr;
}

symbol *dynamiccolor_colorname_to_humanname(symbol *id)
{
    const t_jcolor *c = id ? jcolor_lookup(id) : nullptr;
    if (!c)
        return nullptr;
    return c->label ? c->label : c->id;
}

long dynamiccolor_rgba_from_colorname(t_jrgba *rgba, symbol *id)
{
    const t_jcolor *c = id ? jcolor_lookup(id) : nullptr;
    if (rgba)
        *rgba = c ? c->oncolor : t_jrgba{0.0, 0.0, 0.0, 0.0};
    return c ? 0 : -1;
}
