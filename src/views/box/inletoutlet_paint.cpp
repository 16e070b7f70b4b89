// inletoutlet_paint.cpp: a subpatcher's "inlet" and "outlet" boxes as they show: the patcher's
// background over the whole box, a triangle in the box's colour (the theme's cold-inlet colour for an
// inlet shown as cold), and the box's number in the patcher's font and inverse text colour.
#include "views/box/inletoutlet_paint.h"

#include <cstdio>

#include "graphics/interface/interface_themes.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jinletoutlet.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

namespace {

// Narrower boxes show the triangle alone: a number would not be read.
constexpr double kLabelledWidth = 14.0;

struct Iolook {
    bool outlet;
    double triangle_y[2];  // the top and the apex of the triangle, in box heights
    double label_y;        // the top of the label, in box widths
    const char *unnumbered;
};

constexpr Iolook kInlet{false, {0.6, 0.9}, 0.05, "i"};
constexpr Iolook kOutlet{true, {0.1, 0.4}, 0.45, "o"};

t_jrgba patcher_colour(object *patcher, symbol *name, const t_jrgba &fallback)
{
    t_jrgba c = fallback;
    if (patcher)
        object_attr_getcolor(patcher, name, &c);
    return c;
}

t_jrgba triangle_colour(t_jbox *x, const Iolook &look)
{
    static symbol *const cool = gensym("cool"), *const cold_inlet = gensym("patcher_cool_inlet"),
                         *const tricolor = gensym("tricolor");
    t_jrgba c{0.0, 0.0, 0.0, 1.0}, unused{};
    if (!look.outlet && object_attr_getchar(x, cool) && interface_jcolor_getcolor(cold_inlet, &c, &unused) == 0)
        return c;
    object_attr_getcolor(x, tricolor, &c);
    return c;
}

void paint_triangle(t_jbox *x, t_jgraphics *g, const t_rect &r, const Iolook &look)
{
    const t_jrgba colour = triangle_colour(x, look);
    jgraphics_move_to(g, 0.25 * r.width, look.triangle_y[0] * r.height);
    jgraphics_line_to(g, 0.5 * r.width, look.triangle_y[1] * r.height);
    jgraphics_line_to(g, 0.75 * r.width, look.triangle_y[0] * r.height);
    jgraphics_close_path(g);
    jgraphics_set_source_jrgba(g, &colour);
    jgraphics_fill(g);
}

void paint_label(t_jbox *x, t_jgraphics *g, const t_rect &r, const Iolook &look, long index)
{
    static symbol *const inverse = gensym("textcolor_inverse");
    if (r.width < kLabelledWidth)
        return;
    char text[32];
    if (index != 0)
        std::snprintf(text, sizeof text, "%ld", index);
    else
        std::snprintf(text, sizeof text, "%s", look.unnumbered);
    object *patcher = x->patcher;
    symbol *family = patcher ? object_attr_getsym(patcher, _common_symbols->s_fontname) : nullptr;
    t_jfont *font = jfont_create(family && family->name[0] ? family->name : systemfontname(),
                                 JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 0.4 * r.width);
    const t_jrgba colour = patcher_colour(patcher, inverse, {1.0, 1.0, 1.0, 1.0});
    t_jtextlayout *layout = jtextlayout_create();
    jtextlayout_settextcolor(layout, &colour);
    jtextlayout_set(layout, text, font, 0.2 * r.width, look.label_y * r.width, 0.6 * r.width, 0.5 * r.width,
                    JGRAPHICS_TEXT_JUSTIFICATION_CENTERED, JGRAPHICS_TEXTLAYOUT_NOWRAP);
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

}  // namespace

void jinletoutlet_paint(t_jbox *x, object *view)
{
    static symbol *const outlet = gensym("outlet");
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(x, view, &r) != 0)
        return;
    const Iolook &look = object_classname(x) == outlet ? kOutlet : kInlet;
    const long index = jinletoutlet_updateindex(x);
    const t_jrgba background = patcher_colour(x->patcher, _common_symbols->s_bgcolor, {1.0, 1.0, 1.0, 1.0});
    jgraphics_set_source_jrgba(g, &background);
    jgraphics_rectangle_fill_fast(g, 0.0, 0.0, r.width, r.height);
    paint_triangle(x, g, r, look);
    paint_label(x, g, r, look, index);
}

void jinletoutlet_register_paint(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(jinletoutlet_paint), "paint", AT_DIRECT, 0);
}
