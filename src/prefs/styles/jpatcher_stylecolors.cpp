// jpatcher_stylecolors.cpp: the style colours as attributes of the patcher: its backgrounds, the colours
// its boxes inherit when neither they nor their styles set them, the patch-cord colour, the bubbles'
// and the syntax colours, its text justification and its font, each a style attribute that follows the
// patcher's style and then the global style; and the patcher's own colours in its dictionary.
#include "prefs/styles/jpatcher_stylecolors.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/base/method_cast.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/model/jpatcher.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/model/jpatcher_notify.h"
#include "prefs/styles/style_defaults.h"
#include "prefs/styles/style_values.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dynamiccolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/obex.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::prefs::StyleColour;

// The attribute flag word that keeps an attribute out of the patcher's saved attributes.
constexpr long k_not_saved = 0x200;

bool is(const char *a, const char *b) { return std::strcmp(a, b) == 0; }

void translated(vorlclass *c, const char *attr, const char *key, const char *text)
{
    atom a;
    atom_setsym(&a, gensym(str_tr(text)));
    class_attr_addattr_atoms(c, attr, key, _common_symbols->s_symbol, 0, 1, &a);
}

void rgba_attribute(vorlclass *c, const char *name, long flags, long offset, method set)
{
    class_addattr(c, static_cast<object *>(
                         attr_offset_array_new(name, _common_symbols->s_float64, 4, flags, nullptr, set, 0, offset)));
}

// "darkcolor" and "lightcolor" are second names of "textcolor"'s value, kept out of the saved ones.
bool shares_textcolor(const StyleColour &row)
{
    return is(row.attribute, "darkcolor") || is(row.attribute, "lightcolor");
}

// Where the patcher keeps its own value of a colour: the model's field for the three the model itself
// uses, else the next of its style-colour slots.
long colour_offset(std::string_view name, size_t &slot)
{
    if (name == "locked_bgcolor")
        return offsetof(_jpatcher, locked_bgcolor);
    if (name == "editing_bgcolor")
        return offsetof(_jpatcher, editing_bgcolor);
    if (name == "patchlinecolor")
        return offsetof(_jpatcher, default_plcolor);
    return static_cast<long>(offsetof(_jpatcher, stylecolors) + slot++ * sizeof(t_jrgba));
}

void declare_colour(vorlclass *c, const StyleColour &row, long offset)
{
    const auto *cs = _common_symbols;
    if (shares_textcolor(row)) {
        rgba_attribute(c, row.attribute, k_not_saved, offset, as_method(jgraphics_attr_setrgba));
        class_attr_addattr_parse(c, row.attribute, "paint", cs->s_long, 0, "1");
        class_attr_addattr_parse(c, row.attribute, "invisible", cs->s_long, 0, "1");
        class_attr_setstyle(c, row.attribute);
        return;
    }
    if (!class_attr_get(c, gensym(row.attribute))) {
        method set = as_method(jgraphics_attr_setrgba);
        if (is(row.attribute, "patchlinecolor"))
            set = as_method(jpatcher_attr_setpatchlinecolor);
        else if (is(row.attribute, "editing_bgcolor"))
            set = as_method(jpatcher_attrseteditingbgcolor);
        rgba_attribute(c, row.attribute, 0, offset, set);
    }
    class_attr_addattr_parse(c, row.attribute, "paint", cs->s_long, 0, "1");
    class_attr_addattr_parse(c, row.attribute, "style", cs->s_symbol, 0, "rgba");
    translated(c, row.attribute, "label", row.label);
    translated(c, row.attribute, "category", "Color");
    if (row.preview)
        class_attr_addattr_parse(c, row.attribute, "preview", cs->s_symbol, 0, row.preview);
    class_attr_setstyle(c, row.attribute);
}

void declare_transparency(vorlclass *c)
{
    const auto *cs = _common_symbols;
    const char *name = "enabletransparentbgwithtitlebar";
    class_addattr(c, static_cast<object *>(
                         attr_offset_new(name, cs->s_char, 0, nullptr, nullptr,
                                         offsetof(_jpatcher, enabletransparentbgwithtitlebar))));
    translated(c, name, "category", "Color");
    class_attr_addattr_parse(c, name, "style", cs->s_symbol, 0, "onoff");
    translated(c, name, "label", "Enable Transparent Patcher With Title Bar");
    class_attr_addattr_parse(c, name, "selfsave", cs->s_long, 0, "1");
}

// "bgfillcolor" holds the same colour as "bgcolor" and, as a fill, the patcher's background gradient
// that its boxes inherit.
void declare_background_fill(vorlclass *c, long offset)
{
    const auto *cs = _common_symbols;
    const char *name = "bgfillcolor";
    rgba_attribute(c, name, 0, offset, as_method(jgraphics_attr_setrgba));
    class_attr_addattr_parse(c, name, "paint", cs->s_long, 0, "1");
    class_attr_addattr_parse(c, name, "style", cs->s_symbol, 0, "rgba");
    translated(c, name, "label", "Object Background Gradient");
    translated(c, name, "category", "Color");
    class_attr_addattr_parse(c, name, "preview", cs->s_symbol, 0, "rect_fill");
    class_attr_setstyle(c, name);
    class_attr_setfill(c, name, 0);
}

// Inside the partner host the patcher's backgrounds follow the host's surface colour (its default colour
// 0) and its cords the host's focus frame (28).
void declare_host_colours(vorlclass *c)
{
    const auto *cs = _common_symbols;
    for (const auto &[name, index] : {std::pair{"locked_bgcolor", 0L}, {"editing_bgcolor", 0L}, {"patchlinecolor", 28L}}) {
        symbol *host = parameters_interface()->host_colour_name(index);
        atom a;
        atom_setsym(&a, host ? host : cs->s_empty);
        class_attr_addattr_atoms(c, name, "dynamiccolor_default", cs->s_symbol, 0, 1, &a);
        class_attr_dynamiccolor_init(c, gensym(name), 2);
    }
}

long set_textjustification(_jpatcher *p, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    const long value = atom_getlong(av);
    p->textjustification = static_cast<uint8_t>(value == 1 || value == 2 ? value : 0);
    return 0;
}

void declare_justification(vorlclass *c)
{
    const auto *cs = _common_symbols;
    class_addattr(c, static_cast<object *>(attr_offset_new("textjustification", cs->s_char, 0, nullptr,
                                                           as_method(set_textjustification),
                                                           offsetof(_jpatcher, textjustification))));
    class_attr_addattr_parse(c, "textjustification", "style", cs->s_symbol, 0, "enumindex");
    std::string values;
    for (const char *name : {"left", "center", "right"})
        values += std::string(values.empty() ? "" : " ") + "\"" + str_tr(name) + "\"";
    class_attr_addattr_parse(c, "textjustification", "enumvals", cs->s_symbol, 0, values.c_str());
    translated(c, "textjustification", "label", "Text Justification");
    translated(c, "textjustification", "category", "Font");
    class_attr_setstyle(c, "textjustification");
}

// A colour's key in the patcher dictionary: "bgcolor" is saved as "default_bgcolor", so that the file's
// "bgcolor" can stay the locked background's.
symbol *saved_key(const char *attribute)
{
    if (is(attribute, "bgcolor"))
        return gensym("default_bgcolor");
    if (is(attribute, "locked_bgcolor"))
        return _common_symbols->s_bgcolor;
    return gensym(attribute);
}

}  // namespace

void jpatcher_class_style_init(vorlclass *c)
{
    if (!c)
        return;
    size_t slot = 0;
    long textcolor = 0;
    for (const StyleColour &row : vorl::prefs::style_defaultcolors()) {
        if (shares_textcolor(row))
            continue;
        const long offset = colour_offset(row.attribute, slot);
        if (is(row.attribute, "textcolor"))
            textcolor = offset;
        declare_colour(c, row, offset);
    }
    static_assert(sizeof(_jpatcher::stylecolors) / sizeof(t_jrgba) == 15, "a slot for each colour not in the model");
    for (const StyleColour &row : vorl::prefs::style_defaultcolors())
        if (shares_textcolor(row))
            declare_colour(c, row, textcolor);
    declare_transparency(c);
    // "bgcolor", the table's first row, has the first slot.
    declare_background_fill(c, static_cast<long>(offsetof(_jpatcher, stylecolors)));
    declare_justification(c);
    for (const char *name : {"fontname", "fontface", "fontsize"})
        class_attr_setstyle(c, name);
    declare_host_colours(c);
}

long jpatcher_attr_setpatchlinecolor(_jpatcher *p, void *, long ac, atom *av)
{
    if (!p || jrgba_attr_set(&p->default_plcolor, ac, av) != 0)
        return -1;
    jpatcher_updatelines(p);
    return 0;
}

void jpatcher_stylecolors_appendtodictionary(object *patcher, _dictionary *d)
{
    if (!patcher || !d || !object_attr_get(patcher, _common_symbols->s_bgcolor))
        return;
    for (const StyleColour &row : vorl::prefs::style_defaultcolors()) {
        symbol *name = gensym(row.attribute);
        if (shares_textcolor(row) || object_attr_getinherited(patcher, name) ||
            object_attr_dynamiccolor_equalsdefault(patcher, name))
            continue;
        t_jrgba colour{};
        if (object_attr_getcolor(patcher, name, &colour) == 0)
            dictionary_appendjrgba(d, saved_key(row.attribute), &colour);
    }
    static symbol *const bgfillcolor = gensym("bgfillcolor");
    if (object_attr_getinherited(patcher, bgfillcolor))
        return;
    object_attr_lock(patcher);
    long ac = 0;
    atom *av = nullptr;
    if (object_style_fill_getvalueof(patcher, bgfillcolor, &ac, &av) == 0 && ac == 1 && atomisdictionary(av))
        fill_appendtodictionary(static_cast<_dictionary *>(atom_getobj(av)), bgfillcolor, d);
    sysmem_freeptr(av);
    object_attr_unlock(patcher);
}

void jpatcher_stylecolors_fromdictionary(object *patcher, _dictionary *d)
{
    if (!patcher || !d || !object_attr_get(patcher, _common_symbols->s_bgcolor))
        return;
    for (const StyleColour &row : vorl::prefs::style_defaultcolors()) {
        if (shares_textcolor(row))
            continue;
        long ac = 0;
        atom *av = nullptr;
        if (dictionary_getatoms(d, saved_key(row.attribute), &ac, &av) != 0 || ac < 3)
            continue;
        // Saved because it was the patcher's own, it stays its own even when the style gives the same.
        symbol *name = gensym(row.attribute);
        object_attr_setvalueof(patcher, name, ac, av);
        object_attr_setinherited(patcher, name, 0, 0);
    }
    fill_fromdictionary(patcher, gensym("bgfillcolor"), d, 1);
}
