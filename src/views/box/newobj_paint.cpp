// newobj_paint.cpp: how the object box paints itself: its fill, with bars of its border colour as high
// as its top and bottom text margins, and, while syntax colouring applies, its own text with the class
// name, the arguments and the attributes in the patcher's syntax colours (the text field then leaves
// the text to the box).
#include "views/box/newobj_paint.h"

#include <cstring>
#include <string_view>

#include "graphics/interface/interface_themes.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/interface/interface_preferences.h"
#include "views/textfield/textfield.h"
#include "views/textfield/textfield_layout.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

symbol *sym(const char *text) { return gensym(text); }

// Until the patcher's style gives its syntax colours, a colour the patcher lacks is the box's text
// colour, so that the text shows as the text field would draw it.
t_jrgba syntax_colour(t_jnewobj *x, symbol *name, const t_jrgba &fallback)
{
    t_jrgba c = fallback;
    if (object *p = x->box.patcher; p && object_attr_get(p, name))
        object_attr_getcolor(p, name, &c);
    return c;
}

t_jrgba text_colour(t_jnewobj *x)
{
    t_jrgba c{0.0, 0.0, 0.0, 1.0};
    object_attr_getcolor(x, _common_symbols->s_textcolor, &c);
    return c;
}

// Filled as the toolkit fills an upright rectangle, its partly covered edge pixels from the fractions of
// its sides, without building and cutting the coverage table of a rectangle's path.
void fill_rect(t_jgraphics *g, double x, double y, double width, double height, const t_jrgba &colour)
{
    jgraphics_set_source_jrgba(g, &colour);
    jgraphics_rectangle_fill_fast(g, x, y, width, height);
}

void paint_background(t_jnewobj *x, t_jgraphics *g, const t_rect &r, object *field)
{
    static symbol *const bogus_colour = sym("object_bogus_color");
    const vorl::views::TextfieldMargins margins = vorl::views::textfield_margins(field);
    double top = margins.top, bottom = margins.bottom;
    // Tall boxes keep a one-unit gap between the bars and the text.
    if (top > 4.0)
        top -= 1.0;
    if (bottom > 4.0)
        bottom -= 1.0;
    // Both colours come from the box's style unless the box holds its own.
    t_jrgba fill = x->bgcolor;
    t_jrgba bars = x->box.color;
    if (x->box.bogus) {
        interface_jcolor_getcolor(bogus_colour, &fill, &bars);
    } else {
        object_attr_getcolor(x, _common_symbols->s_bgcolor, &fill);
        object_attr_getcolor(x, _common_symbols->s_color, &bars);
    }
    fill_rect(g, 0.0, 0.0, r.width, r.height, fill);
    fill_rect(g, 0.0, 0.0, r.width, top, bars);
    fill_rect(g, 0.0, r.height - bottom, r.width, bottom, bars);
}

// The text the field shows in that view: its own answer when it gives one, else its text.
const char *text_for_view(object *field, object *view)
{
    static symbol *const getptr_forview = sym("getptr_forview");
    if (zgetfn(field, getptr_forview))
        return static_cast<const char *>(object_method(field, getptr_forview, view));
    return interface_textfield_gettext(field);
}

void paint_text(t_jnewobj *x, object *view, t_jgraphics *g, const t_rect &r, object *field)
{
    static symbol *const editbox = sym("editbox");
    // While the box is edited, its editor shows the edited text in these colours.
    if (!field || !jnewobj_willpainttext(x, nullptr) || object_attr_getobj(view, editbox) == &x->box.b_ob)
        return;
    const char *text = text_for_view(field, view);
    if (!text || !*text)
        return;
    const vorl::views::TextfieldMargins m = vorl::views::textfield_margins(field);
    t_jstring *coloured = jnewobj_colorizetext(x, text);
    vorl::views::textfield_draw_coloured(field, coloured, g,
                                         {m.left, m.top, r.width - m.left - m.right, r.height - m.top - m.bottom});
    jstring_destroy(coloured);
}

}  // namespace

void jnewobj_paint(t_jnewobj *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    if (!g)
        return;
    // A box outside the presentation shows its patching rectangle in every view: its own switch, held by
    // the object box itself, is read from its record rather than by name at every paint.
    t_rect r{};
    const long found = x->box.presentation ? jbox_get_rect_for_view(&x->box, view, &r)
                                           : jbox_get_patching_rect(&x->box, &r);
    if (found != 0)
        return;
    object *field = jbox_get_textfield(&x->box);
    paint_background(x, g, r, field);
    paint_text(x, view, g, r, field);
}

long jnewobj_willpainttext(t_jnewobj *x, long *flag)
{
    static symbol *const syntaxcoloring = sym("syntaxcoloring");
    bool paints = false;
    if (!x->box.bogus) {
        switch (interface_preferences_getlong(syntaxcoloring)) {
        case 1: paints = true; break;
        case 2: paints = vorl::patcher::holds_inherited_value(&x->box, _common_symbols->s_textcolor); break;
        default: break;
        }
    }
    if (flag)
        *flag = paints;
    return paints;
}

t_jstring *jnewobj_colorizetext(t_jnewobj *x, const char *text)
{
    static symbol *const object_colour = sym("syntax_objectcolor");
    static symbol *const attribute_colour = sym("syntax_attributecolor");
    static symbol *const objarg_colour = sym("syntax_objargcolor");
    static symbol *const attrarg_colour = sym("syntax_attrargcolor");
    const t_jrgba plain = text_colour(x);
    const t_jrgba colours[4] = {syntax_colour(x, object_colour, plain), syntax_colour(x, attribute_colour, plain),
                                syntax_colour(x, objarg_colour, plain), syntax_colour(x, attrarg_colour, plain)};
    t_jfont *font = vorl::patcher::box_jfont(&x->box);
    t_jstring *s = jstring_create();
    const std::string_view all = text ? text : "";
    bool first = true;
    bool after_attribute = false;
    size_t start = 0;
    while (start < all.size()) {
        // A run ends before the next space; every run after the first begins with the space that ended
        // the one before.
        const size_t space = all.find(' ', start + (first ? 0 : 1));
        const size_t end = space == std::string_view::npos ? all.size() : space;
        const std::string_view run = all.substr(start, end - start);
        const t_jrgba *colour = &colours[0];
        if (!first) {
            const size_t shown = run.find_first_not_of(" \t\r\n");
            if (shown != std::string_view::npos && run[shown] == '@') {
                after_attribute = true;
                colour = &colours[1];
            } else {
                colour = after_attribute ? &colours[3] : &colours[2];
            }
        }
        jstring_appendlength(s, run.data(), static_cast<long>(run.size()), font, colour);
        first = false;
        start = end;
    }
    jfont_destroy(font);
    return s;
}

void jnewobj_register_paint(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jnewobj_paint), "paint", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_willpainttext), "willpainttext", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_colorizetext), "colorizetext", AT_DIRECT, 0);
}
