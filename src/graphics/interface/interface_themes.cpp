// interface_themes.cpp: the drawing interface's own answers for the theme colours, dynamic colours and
// styles (there are none), the table in use and its stubs.
#include "graphics/interface/interface_themes.h"

#include "kernel/interface/installed_table.h"

t_jcolor *interface_themes::color_lookup(symbol *) { return nullptr; }
long interface_themes::dynamiccolor_setsym_setup(object *, symbol *, long, atom *) { return 0; }
void interface_themes::restore_stylelibrary() {}

namespace {

vorl::installed_table<interface_themes> s_table;

}  // namespace

interface_themes *set_themes_interface(interface_themes *table) { return s_table.set(table); }

t_jcolor *interface_jcolor_lookup(symbol *id) { return s_table.get()->color_lookup(id); }

long interface_jcolor_getcolor(symbol *id, t_jrgba *rgba, t_jrgba *off)
{
    return jcolor_copycolors(interface_jcolor_lookup(id), rgba, off);
}

long jcolor_copycolors(const t_jcolor *c, t_jrgba *rgba, t_jrgba *off)
{
    if (!c)
        return -1;
    if (rgba)
        *rgba = c->oncolor;
    if (off && !(c->flags & JCOLOR_FLAG_NO_OFFCOLOR))
        *off = c->offcolor;
    return 0;
}

long interface_object_attr_dynamiccolor_setsym_setup(object *x, symbol *attrname, long argc, atom *argv)
{
    return s_table.get()->dynamiccolor_setsym_setup(x, attrname, argc, argv);
}

void interface_style_restorelibrary() { s_table.get()->restore_stylelibrary(); }
