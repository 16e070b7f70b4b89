// interface_themes.h: what the drawing interface asks of the preferences' theme colours, dynamic colours
// and style library, which the preferences layer keeps above it: theme colours become toolkit colours, a
// colour attribute offered a theme colour's name lets the dynamic colours take it, and the style class's
// registration loads the style library. With nothing above the drawing interface there is no theme
// colour, no name is taken and there is no library to load.
#pragma once

#include "vorl/atom.h"
#include "vorl/jcolor.h"
#include "vorl/object.h"

class interface_themes {
public:
    virtual ~interface_themes() = default;
    // The theme colour's record, or null.
    virtual t_jcolor *color_lookup(symbol *id);
    // 1 when the dynamic colours took the one-symbol value for the object's attribute of that name.
    virtual long dynamiccolor_setsym_setup(object *x, symbol *attrname, long argc, atom *argv);
    // Loads the factory and library styles.
    virtual void restore_stylelibrary();
};

// Installs the table (null puts the drawing interface's own answers back) and answers the one it
// replaces (null for the own one).
interface_themes *set_themes_interface(interface_themes *table);

t_jcolor *interface_jcolor_lookup(symbol *id);
// jcolor_getcolor through the table, for the layers below the preferences: 0, or -1 with nothing
// written when there is no such theme colour.
long interface_jcolor_getcolor(symbol *id, t_jrgba *rgba, t_jrgba *off);
// Copies a theme colour record's on colour and, when it has one, its off colour (either may be null):
// 0, or -1 with nothing written for no record.
long jcolor_copycolors(const t_jcolor *c, t_jrgba *rgba, t_jrgba *off);
long interface_object_attr_dynamiccolor_setsym_setup(object *x, symbol *attrname, long argc, atom *argv);
void interface_style_restorelibrary();
