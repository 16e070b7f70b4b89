// style_defaults.cpp: the global style's default values and their exchange with colour themes.
#include "prefs/styles/style_defaults.h"

#include <array>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "prefs/styles/style_values.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/obex.h"
#include "vorl/object.h"

namespace {

// Holds the built-in look as a constant table and copies it into the global style record, which is
// what later reads consult. Colours, fonts and fills all enter the record through store, which
// also marks the attribute defined. Reads peek at the record and check the atoms before trusting
// their shape, since an outside caller may have stored something else under the same name. Colour
// themes are exchanged attribute by attribute, with the fill flattened into prefixed keys. The
// theme colour registry is addressed only when a default is set from outside or a theme is read.
constexpr double byte(int value) { return value / 255.0; }

// Six rows of the table share this colour, so a change here moves the inverse text, the light
// colour and the four syntax colours together.
constexpr t_jrgba k_light{byte(235), byte(234), byte(238), 1.0};

using vorl::prefs::StyleColour;

// Row order matters: the gradient code takes row 0 as the background and row 2 as the element
// colour by index, and themes are written in this order. Add new rows after those, or the default
// fill changes its colours.
constexpr std::array k_colours{
    StyleColour{"bgcolor", "Object Background Color", "rect_fill", {byte(74), byte(79), byte(77), 1.0}},
    StyleColour{"color", "Object Color", nullptr, {byte(205), byte(229), byte(232), 1.0}},
    StyleColour{"elementcolor", "Object Element Color", "circle_frame", {byte(96), byte(98), byte(102), 1.0}},
    StyleColour{"accentcolor", "Object Accent Color", "horizontal_lines", {byte(125), byte(127), byte(132), 1.0}},
    StyleColour{"selectioncolor", "Object Selection Color", "rect_fill", {byte(208), byte(219), byte(89), 1.0}},
    StyleColour{"textcolor", "Comment Text Color", "text_letter", {0.0, 0.0, 0.0, 1.0}},
    StyleColour{"darkcolor", "Dark Color", nullptr, {0.0, 0.0, 0.0, 1.0}},
    StyleColour{"textcolor_inverse", "Object Text Color", "text_letter", k_light},
    StyleColour{"lightcolor", "Light Color", nullptr, k_light},
    StyleColour{"patchlinecolor", "Patchline Color", "diagonal_line", {0.65, 0.65, 0.65, 0.9}},
    StyleColour{"clearcolor", "Comment Background Color", "rect_fill", {1.0, 1.0, 1.0, 0.0}},
    StyleColour{"locked_bgcolor", "Locked Patcher Background Color", "rect_fill", {0.88, 0.88, 0.86, 1.0}},
    StyleColour{"bubble_outlinecolor", "Bubble Outline Color", "circle_frame", {0.75, 0.75, 0.75, 1.0}},
    StyleColour{"bubble_bgcolor", "Bubble Background Color", "circle_fill", {1.0, 1.0, 1.0, 1.0}},
    StyleColour{"stripecolor", "Background Stripe Color", "rect_fill", {byte(79), byte(81), byte(79), 1.0}},
    StyleColour{"editing_bgcolor", "Unlocked Patcher Background Color", "rect_fill", {0.88, 0.88, 0.86, 1.0}},
    StyleColour{"syntax_objectcolor", "Syntax Object Name Color", "text_letter", k_light},
    StyleColour{"syntax_attributecolor", "Syntax Attribute Name Color", "text_letter", k_light},
    StyleColour{"syntax_attrargcolor", "Syntax Attribute Argument Color", "text_letter", k_light},
    StyleColour{"syntax_objargcolor", "Syntax Object Argument Color", "text_letter", k_light},
};

// New patchers' font, which the global style hands to everything that sets none.
constexpr const char *k_default_fontname = "Arial";
constexpr double k_default_fontsize = 12.0;

// These two also stand in for an angle or proportion that a caller or a theme leaves out.
constexpr double k_default_angle = 270.0;
constexpr double k_default_proportion = 0.39;

symbol *fill_key() { return gensym("bgfillcolor"); }
// For "bgcolor" this gives the symbol "theme_bgcolor".
symbol *theme_id(const char *attribute) { return gensym((std::string("theme_") + attribute).c_str()); }

void append_colour(_dictionary *d, symbol *key, const t_jrgba &c) { dictionary_appendjrgba(d, key, &c); }

// A colour of three or four numbers (alpha 1 when absent); false for anything else.
bool colour_of(long ac, const atom *av, t_jrgba &c)
{
    // Types are checked before converting, and only for the first four atoms: 1.0, "red", 0.0
    // fails at the second one, and c is left untouched.
    for (long i = 0; i < 4 && i < ac; ++i)
        if (atom_gettype(av + i) != AT_LONG && atom_gettype(av + i) != AT_FLOAT)
            return false;
    return atoms_to_jrgba(ac, av, &c) == 0;
}

// Defaults live in the global style, each under "default" and marked defined.
void store(symbol *attribute, long ac, const atom *av)
{
    t_style *global = style_getglobal();
    // The copy gives style_setvalueof the writable atoms it takes, while callers here may pass
    // const ones.
    std::vector<atom> value(av, av + ac);
    style_setvalueof(global, attribute, nullptr, ac, value.data());
    // style_define takes up only attributes the global style defines, so a default stored without
    // this mark could not become part of a new style.
    vorl::prefs::style_markdefined(global, attribute);
}

// Takes over the dictionary and frees it after storing, so callers hand in a fresh one and must
// not use it afterwards.
void store_fill(symbol *attribute, _dictionary *fill)
{
    atom a;
    atom_setobj(&a, fill);
    store(attribute, 1, &a);
    object_free(fill);
}

// Writes all four numbers, since a missing alpha is read back as 1: "clearcolor" with its alpha of
// 0 would turn opaque white.
void store_colour(const char *attribute, const t_jrgba &c)
{
    atom rgba[4];
    atom_setfloat(rgba, c.red);
    atom_setfloat(rgba + 1, c.green);
    atom_setfloat(rgba + 2, c.blue);
    atom_setfloat(rgba + 3, c.alpha);
    store(gensym(attribute), 4, rgba);
}

void reset()
{
    atom a;
    atom_setsym(&a, gensym(k_default_fontname));
    store(gensym("fontname"), 1, &a);
    atom_setfloat(&a, k_default_fontsize);
    store(gensym("fontsize"), 1, &a);
    // The L suffix makes every pair carry a long, which the list needs to have one element type
    // and atom_setlong to get its argument unconverted.
    for (const auto &[name, value] : {std::pair{"fontface", 0L}, {"textjustification", 0L}, {"centerjust", 1L}}) {
        atom_setlong(&a, value);
        store(gensym(name), 1, &a);
    }
    for (const StyleColour &c : k_colours)
        store_colour(c.attribute, c.rgba);
    // Taken from the table and not from the record, so a reset gives the same fill whatever
    // defaults were set before.
    const t_jrgba &element = k_colours[2].rgba, &background = k_colours[0].rgba;
    store_fill(fill_key(), vorl::prefs::style_fill_of(gensym("gradient"), element, background, k_default_angle, k_default_proportion));
}

// The global style's fill dictionary (its own), or null.
_dictionary *default_fill()
{
    long ac = 0;
    atom *av = nullptr;
    // A plain value can be stored under this key through style_setdefaultvalue, so the cast below
    // is made only for exactly one atom that holds a dictionary.
    if (!vorl::prefs::style_peekvalue(style_getglobal(), fill_key(), nullptr, ac, av) || ac != 1 || !atomisdictionary(av))
        return nullptr;
    return static_cast<_dictionary *>(atom_getobj(av));
}

// The number under "bgfillcolor_<key>", or the default.
double fill_number(_dictionary *d, const char *key, double otherwise)
{
    double value = otherwise;
    dictionary_getdeffloat(d, gensym((std::string("bgfillcolor_") + key).c_str()), &value, otherwise);
    return value;
}

// A missing key, or one with a symbol among its first four atoms, gives the opaque black set up in
// c; the result of colour_of can therefore be ignored.
t_jrgba fill_colour(_dictionary *d, const char *key)
{
    long ac = 0;
    atom *av = nullptr;
    t_jrgba c{0.0, 0.0, 0.0, 1.0};
    if (dictionary_getatoms(d, gensym((std::string("bgfillcolor_") + key).c_str()), &ac, &av) == 0)
        colour_of(ac, av, c);
    return c;
}

}  // namespace

namespace vorl::prefs {

// The caller owns the result, and store_fill is what frees it here. Keys are bare inside a fill,
// while a theme holds them with a prefix: "angle" here is "bgfillcolor_angle" there.
_dictionary *style_fill_of(symbol *type, const t_jrgba &from, const t_jrgba &to, double angle, double proportion)
{
    _dictionary *fill = dictionary_new();
    dictionary_appendsym(fill, gensym("type"), type);
    append_colour(fill, gensym("color1"), from);
    append_colour(fill, gensym("color2"), to);
    append_colour(fill, gensym("color"), to);
    dictionary_appendfloat(fill, gensym("angle"), angle);
    dictionary_appendfloat(fill, gensym("proportion"), proportion);
    return fill;
}

_dictionary *style_default_gradient()
{
    // The built-in colours are loaded first because style_getdefaultcolor leaves its output alone
    // when it fails.
    t_jrgba element = k_colours[2].rgba, background = k_colours[0].rgba;
    style_getdefaultcolor(gensym("elementcolor"), &element);
    style_getdefaultcolor(gensym("bgcolor"), &background);
    return style_fill_of(gensym("gradient"), element, background, k_default_angle, k_default_proportion);
}

std::span<const StyleColour> style_defaultcolors() { return k_colours; }

std::span<const char *const> style_defaultcolor_names()
{
    // Built once on first use and kept static, so the returned span stays valid for the life of
    // the program.
    static const auto names = [] {
        std::array<const char *, k_colours.size()> made{};
        for (size_t i = 0; i < k_colours.size(); ++i)
            made[i] = k_colours[i].attribute;
        return made;
    }();
    return names;
}

// The colour is decoded into a local first, so a failure never changes the caller's value. A null
// rgba just asks whether there is a default colour.
long style_getdefaultcolor(symbol *attribute, t_jrgba *rgba)
{
    long ac = 0;
    atom *av = nullptr;
    t_jrgba c{};
    if (!style_peekvalue(style_getglobal(), attribute, nullptr, ac, av) || !colour_of(ac, av, c))
        return -1;
    if (rgba)
        *rgba = c;
    return 0;
}

}  // namespace vorl::prefs

void style_resetdefault(void) { reset(); }

void style_setdefaultvalue(symbol *attribute, long count, atom *atoms)
{
    if (!attribute || count < 1 || !atoms)
        return;
    // Nine atoms are the least that hold the word and two colours of four numbers. With ten, such
    // as a trailing 90, the angle is 90 and the proportion stays 0.39; the eleventh sets the
    // proportion.
    if (count > 8 && atom_gettype(atoms) == AT_SYMBOL && atom_getsym(atoms) == gensym("gradient")) {
        // A group with a symbol in it stays all zeros, which is transparent black, unlike the
        // opaque black a theme's missing fill colour gets.
        t_jrgba from{}, to{};
        colour_of(4, atoms + 1, from);
        colour_of(4, atoms + 5, to);
        const double angle = count > 9 ? atom_getfloat(atoms + 9) : k_default_angle;
        const double proportion = count > 10 ? atom_getfloat(atoms + 10) : k_default_proportion;
        store_fill(attribute, vorl::prefs::style_fill_of(gensym("gradient"), from, to, angle, proportion));
        return;
    }
    store(attribute, count, atoms);
    t_jrgba colour{};
    symbol *id = theme_id(attribute->name);
    // Only a theme colour that is already registered is updated; none is created here.
    if (colour_of(count, atoms, colour) && jcolor_lookup(id))
        jcolor_setcolor(id, &colour, nullptr);
}

void style_defaultcolors_appendtodictionary(_dictionary *d)
{
    if (!d)
        return;
    for (const StyleColour &c : k_colours) {
        t_jrgba colour{};
        // Reads the current default and not the table's, so changed defaults reach the theme. An
        // attribute whose default is no longer a colour is left out.
        if (vorl::prefs::style_getdefaultcolor(gensym(c.attribute), &colour) == 0)
            append_colour(d, gensym(c.attribute), colour);
    }
    object *global = &style_getglobal()->ob;
    // default_fill returns the style's own dictionary, so the lock covers both finding it and
    // flattening it; otherwise the fill could be replaced between the two.
    object_attr_lock(global);
    if (_dictionary *fill = default_fill())
        fill_appendtodictionary(fill, fill_key(), d);
    object_attr_unlock(global);
}

void style_defaultcolors_fromdictionary(_dictionary *d)
{
    if (!d)
        return;
    for (const StyleColour &c : k_colours) {
        const std::string_view name = c.attribute;
        long ac = 0;
        atom *av = nullptr;
        t_jrgba colour{};
        // The tests run in order: colour_of can look at the atoms only after dictionary_getatoms
        // has filled them in.
        if (name == "darkcolor" || name == "lightcolor" || dictionary_getatoms(d, gensym(c.attribute), &ac, &av) != 0 ||
            !colour_of(ac, av, colour))
            continue;
        // Atoms past the fourth are dropped. Three stay three, and the alpha then reads as 1.
        store(gensym(c.attribute), ac < 4 ? ac : 4, av);
        jcolor_newnotify(theme_id(c.attribute), &colour, &colour, JCOLOR_FLAG_NO_OFFCOLOR, c.label,
                         "Vorl Theme Colors", "essential");
    }
    // The type key decides for the whole fill: a theme with only "bgfillcolor_angle" changes
    // nothing, while one with only the type gets two black colours, 270 and 0.39.
    if (!dictionary_hasentry(d, gensym("bgfillcolor_type")))
        return;
    symbol *type = nullptr;
    dictionary_getdefsym(d, gensym("bgfillcolor_type"), &type, gensym("gradient"));
    store_fill(fill_key(), vorl::prefs::style_fill_of(type, fill_colour(d, "color1"), fill_colour(d, "color2"),
                                   fill_number(d, "angle", k_default_angle),
                                   fill_number(d, "proportion", k_default_proportion)));
}
