// jpatchline_paint.cpp: painting cords. The path is built once and cached in the cord; painting strokes
// or fills the cached path and outline, so a repaint builds nothing. Paint methods are chosen by the
// type symbol of the cord's outlet from a registry that lives as long as the process.
#include "views/patchline/jpatchline_paint.h"

#include <memory>
#include <unordered_map>

#include "graphics/context/jgraphics_juce.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

namespace {

// Entries stay where they are made: cords hold pointers to them, and registering a type again changes
// its entry in place.
std::unordered_map<symbol *, std::unique_ptr<jpatchline_paintmethod>> &registry()
{
    static auto *methods = new std::unordered_map<symbol *, std::unique_ptr<jpatchline_paintmethod>>;
    return *methods;
}

symbol *s_signal() { static symbol *const s = gensym("signal"); return s; }
symbol *s_multichannelsignal() { static symbol *const s = gensym("multichannelsignal"); return s; }

_jpatchline *cord_of(object *line) { return reinterpret_cast<_jpatchline *>(line); }

bool is_none(const symbol *s) { return !s || s == _common_symbols->s_empty; }

constexpr t_jrgba kGrey180{180.0 / 255.0, 180.0 / 255.0, 180.0 / 255.0, 1.0};
constexpr t_jrgba kLooseEnd{0.7, 0.7, 0.7, 1.0};
constexpr t_jrgba kSelection{0.0, 0.2, 0.8, 0.35};
constexpr double kLooseEndDiameter = 6;
constexpr double kSelectionWidth = 5;

// The colour of the cord's kind: its own colour when it has one, else the patcher's default.
t_jrgba kind_colour(const _jpatchline *x, t_jrgba _jpatcher::*patcher_default, const t_jrgba &fallback)
{
    if (x->owncolor)
        return x->patchlinecolor;
    return x->patcher && patcher_default ? x->patcher->*patcher_default : fallback;
}

t_jrgba contrasting(const t_jrgba &c, double amount)
{
    t_jrgba out{};
    jgraphics_jrgba_contrasting(&out, &c, amount);
    return out;
}

// The cord's outlines are filled on every repaint: their coverage is kept with them.
void fill(t_jgraphics *g, t_jpath *path, const t_jrgba &colour)
{
    jgraphics_set_source_jrgba(g, &colour);
    vorl::graphics::fill_path_object(g, path);
}

// The edge line along the cord's outline at the patcher's outline width, which every repaint draws: kept
// as an outline of its own and filled, the same pixels as stroking the outline, without stroking anew.
void paint_edge(_jpatchline *x, t_jgraphics *g, const t_jrgba &colour)
{
    if (!x->edgepath)
        if (t_jpath *outline = jpatchline_getstrokedpath(x))
            x->edgepath = jgraphics_path_createstroked(outline, x->patcher->cordoutlinewidth, JGRAPHICS_LINE_JOIN_MITER,
                                                       JGRAPHICS_LINE_CAP_BUTT);
    if (x->edgepath)
        fill(g, x->edgepath, colour);
}

void stroke(t_jgraphics *g, t_jpath *path, const t_jrgba &colour, double width)
{
    jgraphics_set_line_width(g, width);
    jgraphics_set_source_jrgba(g, &colour);
    jgraphics_append_path(g, path);
    jgraphics_stroke(g);
}

void set_stripes(t_jgraphics *g, int8_t phase)
{
    const std::vector<double> dashes = jpatchline_stripes(phase);
    jgraphics_set_dash(g, dashes.data(), static_cast<long>(dashes.size()), 0);
}

// Signal cords: solid in the base colour, striped over in its contrast, edged in grey.
void paint_signal_kind(_jpatchline *x, object *view, bool multichannel)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_jpath *path = jpatchline_getpath(x);
    if (!g || !path)
        return;
    const t_jrgba base = multichannel ? kind_colour(x, &_jpatcher::default_multichannelplcolor, {})
                                      : kind_colour(x, &_jpatcher::default_sigplcolor, {});
    const double w = jpatchline_strokewidth(x);
    const double width = multichannel ? w + 1.5 : w;
    stroke(g, path, base, width);
    set_stripes(g, x->probephase);
    stroke(g, path, contrasting(base, 0.75), width);
    jgraphics_set_dash(g, nullptr, 0, 0);
    if (!x->patcher || !x->patcher->cordoutline)
        return;
    if (!multichannel) {
        paint_edge(x, g, kGrey180);
        return;
    }
    t_jpath *outline = jgraphics_path_createstroked(path, 1.5 * w, JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_BUTT);
    stroke(g, outline, kGrey180, x->patcher->cordoutlinewidth);
    jgraphics_path_destroy(outline);
}

// The matrix family: solid in the contrast colour, dashed over in the base colour, edged in the contrast.
void paint_matrix_kind(_jpatchline *x, object *view, const t_jrgba &base)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_jpath *path = jpatchline_getpath(x);
    if (!g || !path)
        return;
    const double width = jpatchline_strokewidth(x);
    const t_jrgba contrast = contrasting(base, 0.75);
    stroke(g, path, contrast, width);
    const double dashes[] = {4, 2};
    jgraphics_set_dash(g, dashes, 2, 0);
    stroke(g, path, base, width);
    jgraphics_set_dash(g, nullptr, 0, 0);
    if (x->patcher && x->patcher->cordoutline)
        paint_edge(x, g, contrast);
}

void jpatchline_paint_signal(object *line, object *view, long, long) { paint_signal_kind(cord_of(line), view, false); }

void jpatchline_paint_multichannelsignal(object *line, object *view, long, long)
{
    paint_signal_kind(cord_of(line), view, true);
}

void jpatchline_paint_plq_matrix(object *line, object *view, long, long)
{
    _jpatchline *x = cord_of(line);
    paint_matrix_kind(x, view, kind_colour(x, &_jpatcher::default_matrixplcolor, {}));
}

void jpatchline_paint_plq_gl_texture(object *line, object *view, long, long)
{
    _jpatchline *x = cord_of(line);
    paint_matrix_kind(x, view, kind_colour(x, nullptr, {142.0 / 255.0, 198.0 / 255.0, 243.0 / 255.0, 1.0}));
}

void jpatchline_paint_plq_geometry(object *line, object *view, long, long)
{
    _jpatchline *x = cord_of(line);
    paint_matrix_kind(x, view, kind_colour(x, nullptr, {240.0 / 255.0, 74.0 / 255.0, 90.0 / 255.0, 1.0}));
}

// Default painting: the stroked outline filled in the cord colour and edged in its contrast, or, for
// patchers that do not outline cords, the path at width 1.
void paint_default(_jpatchline *x, t_jgraphics *g)
{
    t_jrgba colour{};
    jpatchline_getcolor(x, &colour);
    jgraphics_set_line_width(g, 1);
    jgraphics_set_source_jrgba(g, &colour);
    if (!x->patcher || !x->patcher->cordoutline) {
        jgraphics_append_path(g, x->path);
        jgraphics_stroke(g);
        return;
    }
    t_jpath *outline = jpatchline_getstrokedpath(x);
    if (!outline)
        return;
    fill(g, outline, colour);
    paint_edge(x, g, contrasting(colour, x->patcher->cordcontrast));
}

// The dot on the free end of a cord that has one box.
void paint_loose_end(_jpatchline *x, t_jgraphics *g)
{
    if ((x->box1 != nullptr) == (x->box2 != nullptr))
        return;
    t_pt end{};
    const long found = x->box2 ? jpatchline_getstartpoint(x, &end.x, &end.y) : jpatchline_getendpoint(x, &end.x, &end.y);
    if (found != 0)
        return;
    constexpr double r = kLooseEndDiameter / 2;
    jgraphics_ellipse(g, end.x - r, end.y - r, kLooseEndDiameter, kLooseEndDiameter);
    jgraphics_set_source_jrgba(g, &kLooseEnd);
    jgraphics_fill(g);
}

}  // namespace

std::vector<double> jpatchline_stripes(int8_t phase)
{
    if (phase == 0)
        return {4, 4};
    double f = ((phase % 16) + 16) % 16 / 16.0;
    if (f == 0)
        f = 0.01;
    std::vector<double> dashes(32, 4);
    dashes.front() = 8 * f;
    dashes.back() = 8 * (1 - f);
    return dashes;
}

void jpatchline_addpaintmethod(symbol *type, jpatchline_paint_fn fn, double a, double b)
{
    if (!type)
        return;
    std::unique_ptr<jpatchline_paintmethod> &entry = registry()[type];
    if (!entry)
        entry = std::make_unique<jpatchline_paintmethod>();
    *entry = {fn, a, b};
}

const jpatchline_paintmethod *jpatchline_findpaintmethod(symbol *type)
{
    const auto found = registry().find(type);
    return found == registry().end() ? nullptr : found->second.get();
}

void jpatchline_addbuiltinpaintmethods()
{
    jpatchline_addpaintmethod(s_signal(), jpatchline_paint_signal, 3, 3);
    jpatchline_addpaintmethod(gensym("plq_matrix"), jpatchline_paint_plq_matrix, 3, 3);
    jpatchline_addpaintmethod(gensym("plq_gl_texture"), jpatchline_paint_plq_gl_texture, 3, 3);
    jpatchline_addpaintmethod(gensym("plq_geometry"), jpatchline_paint_plq_geometry, 3, 3);
    jpatchline_addpaintmethod(s_multichannelsignal(), jpatchline_paint_multichannelsignal, 3, 3);
}

symbol *jpatchline_gettype(_jpatchline *x)
{
    // Inlets carry no type of their own here: a cord without an outlet has none.
    return x && x->outlet ? outlet_gets2(x->outlet, nullptr, nullptr) : nullptr;
}

bool jpatchline_istype(_jpatchline *x, symbol *type) { return type && jpatchline_gettype(x) == type; }

bool jpatchline_issignaltype(const _jpatchline *x)
{
    return x->paintmethod && (x->paintmethod == jpatchline_findpaintmethod(s_signal()) || jpatchline_ismultichannelsignal(x));
}

bool jpatchline_ismultichannelsignal(const _jpatchline *x)
{
    return x->paintmethod && x->paintmethod == jpatchline_findpaintmethod(s_multichannelsignal());
}

void jpatchline_initpaintmethod(_jpatchline *x)
{
    x->paintmethod = nullptr;
    symbol *type = jpatchline_gettype(x);
    if (is_none(type))
        type = x->defpaintmethod;
    if (!is_none(type))
        x->paintmethod = jpatchline_findpaintmethod(type);
}

long jpatchline_attrsetdefpaintmethod(_jpatchline *x, void *, long argc, atom *argv)
{
    x->defpaintmethod = argc > 0 && argv ? atom_getsym(argv) : nullptr;
    jpatchline_initpaintmethod(x);
    return 0;
}

long jpatchline_attrgetpaintcolor(_jpatchline *x, void *, long *argc, atom **argv)
{
    char alloc = 0;
    if (atom_alloc_array(4, argc, argv, &alloc))
        return -1;
    t_jrgba c{};
    if (x->owncolor)
        c = x->patchlinecolor;
    else if (jpatchline_ismultichannelsignal(x))
        c = kind_colour(x, &_jpatcher::default_multichannelplcolor, {});
    else if (jpatchline_issignaltype(x))
        c = kind_colour(x, &_jpatcher::default_sigplcolor, {});
    else
        jpatchline_getcolor(x, &c);
    const double values[] = {c.red, c.green, c.blue, c.alpha};
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*argv + i, values[i]);
    *argc = 4;
    return 0;
}

void jpatchline_paint(_jpatchline *x, object *view, long selected, long mouseover)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    if (!g)
        return;
    if (jpatchline_pathstale(x))
        jpatchline_freepath(x);
    if (!jpatchline_getpath(x))
        return;
    jgraphics_save(g);
    if (x->paintmethod && x->paintmethod->fn)
        x->paintmethod->fn(&x->ob, view, selected, mouseover);
    else
        paint_default(x, g);
    paint_loose_end(x, g);
    if (selected && !x->editactive) {
        jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_BUTT);
        stroke(g, x->path, kSelection, kSelectionWidth);
    }
    jgraphics_restore(g);
}
