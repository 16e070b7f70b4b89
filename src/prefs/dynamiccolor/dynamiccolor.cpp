// dynamiccolor.cpp: a theme colour's name set on a colour attribute that may follow one.
#include "prefs/dynamiccolor/dynamiccolor.h"

#include <array>

#include "vorl/attribute.h"
#include "vorl/jcolor.h"

long object_attr_dynamiccolor_setsym_setup(object *x, symbol *attrname, long argc, atom *argv)
{
    static symbol *const dynamiccolor_default = gensym("dynamiccolor_default");
    if (!x || !attrname || argc != 1 || !argv || atom_gettype(argv) != AT_SYMBOL)
        return 0;
    if (!object_attr_attr_getsym(x, attrname, dynamiccolor_default))
        return 0;
    symbol *name = atom_getsym(argv);
    const t_jcolor *c = jcolor_lookup(name);
    if (!c)
        c = jcolor_lookup_label(name);
    if (!c)
        return 0;
    std::array<double, 4> v{c->oncolor.red, c->oncolor.green, c->oncolor.blue, c->oncolor.alpha};
    object_attr_setdouble_array(x, attrname, 4, v.data());
    return 1;
}

symbol *dynamiccolor_colorname_to_humanname(symbol *name)
{
    const t_jcolor *c = name ? jcolor_lookup(name) : nullptr;
    return c ? c->label : nullptr;
}

long dynamiccolor_rgba_from_colorname(symbol *name, t_jrgba *rgba)
{
    const t_jcolor *c = name ? jcolor_lookup(name) : nullptr;
    if (!c || !rgba)
        return -1;
    *rgba = c->oncolor;
    return 0;
}
