// style_defaults.h: the global style's default values (held in the global style record), the last
// place every box and patcher looks for an appearance value: the built-in defaults, one default set
// from outside, and the exchange of the default colours with the "styledefaults" dictionary of colour
// themes, which also keeps the theme colours "theme_<attribute>" in step.
#pragma once

#include <span>

#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

extern "C" {

// Puts back the built-in defaults: font name and size, face 0, justification 0, "centerjust" 1, every
// default colour and the default background fill.
void style_resetdefault(void);
// Sets the default of the attribute to the atoms (none: nothing). More than 8 atoms starting with
// "gradient" make a fill: colour 1 from atoms 2 to 5, colour 2 from atoms 6 to 9, then angle (270) and
// proportion (0.39). A colour value also becomes the theme colour "theme_<attribute>" when the registry
// has one.
void style_setdefaultvalue(symbol *attribute, long count, atom *atoms);
// Appends every default colour (four numbers each) in table order, then the default fill flattened
// under "bgfillcolor_<key>".
void style_defaultcolors_appendtodictionary(_dictionary *d);
// Takes the colours the dictionary gives (all but "darkcolor" and "lightcolor") as defaults, remaking
// their theme colours, and a fill from its "bgfillcolor_" keys when it has "bgfillcolor_type". Keys it
// lacks leave their defaults as they were.
void style_defaultcolors_fromdictionary(_dictionary *d);

}  // extern "C"

namespace vorl::prefs {

// One row of the default colour table: the style colour attribute, its label, the inspector's
// preview of it (null for none) and its built-in default.
struct StyleColour {
    const char *attribute;
    const char *label;
    const char *preview;
    t_jrgba rgba;
};
std::span<const StyleColour> style_defaultcolors();

// The style colour attributes of the default colour table, in its order.
std::span<const char *const> style_defaultcolor_names();
// The default colour of the attribute: 0, or -1 when it has none of at least three numbers.
long style_getdefaultcolor(symbol *attribute, t_jrgba *rgba);
// The default gradient (a new dictionary): from the default element colour to the default background
// colour (also its "color"), at 270 degrees with proportion 0.39. A colour set on an object without a
// fill of its own starts from it.
_dictionary *style_default_gradient();
// A fill dictionary of that type from one colour to the other (also its "color").
_dictionary *style_fill_of(symbol *type, const t_jrgba &from, const t_jrgba &to, double angle, double proportion);

}  // namespace vorl::prefs
