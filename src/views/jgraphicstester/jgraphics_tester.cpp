// jgraphics_tester.cpp: the figures box's class, its messages (the figure, the transforms, the
// background pattern and its gradient stops, reading an image or SVG, the cursor) and its paint.
#include "views/jgraphicstester/jgraphics_tester.h"

#include <cctype>
#include <cstring>
#include <numbers>
#include <string>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dialog.h"
#include "vorl/jmouse.h"
#include "vorl/path.h"
#include "vorl/qelem.h"

namespace {

using vorl::views::ColourStop;

// Receives the box's messages, keeps their values in the box and paints from them later. A message
// handler changes fields and in most cases asks for a redraw; tester_paint then builds the matrix,
// lays down the background pattern and calls the figure held in paintmethod. Gradients are rebuilt
// from stored geometry and stops, so the two kinds of message may come in either order. File
// reading is deferred, and swaps in the new picture once it has loaded. During a figure's call the
// box is published through set_current_tester, because a figure is handed just a context and a
// size.
constexpr long tester_box_flags = 329;
constexpr long tester_class_flags = 0x100000;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Looks the class up by name at each creation, so no class pointer is kept here. The lookup can
// succeed once jgraphics_tester_initclass has registered the class in "box"; a null result makes
// tester_new return null.
vorlclass *tester_class() { return class_findbyname(_common_symbols->s_box, gensym("jgraphics_tester")); }

void redraw(t_jgraphics_tester *x) { jbox_redraw(&x->box); }

// Clears the pointer along with the pattern, so that a later paint skips the background and a
// second release does not meet the old pointer.
void release_pattern(t_jgraphics_tester *x)
{
    jgraphics_pattern_destroy(x->pattern);
    x->pattern = nullptr;
}

void *tester_new(symbol *, long argc, atom *argv)
{
    vorlclass *c = tester_class();
    auto *x = c ? static_cast<t_jgraphics_tester *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, tester_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // -1 matches neither branch in tester_mouseenter, so a new box leaves the cursor alone until
    // "setmouse" arrives.
    x->cursor = -1;
    jgraphics_matrix_init_identity(&x->transform);
    jgraphics_matrix_init_identity(&x->patterntransform);
    // Held by pointer, because the box's memory comes from object_alloc and no C++ constructor
    // runs on it. The matching delete is in tester_free.
    x->stops = new std::vector<ColourStop>;
    x->text = gensym("testing the textlayout stuff");
    jbox_ready(&x->box);
    return x;
}

// Releases what the box owns: pattern, image, SVG and stops. A new owning field in the struct
// needs its release here too.
void tester_free(t_jgraphics_tester *x)
{
    jbox_free(&x->box);
    release_pattern(x);
    jgraphics_surface_destroy(x->image);
    x->image = nullptr;
    jsvg_destroy(x->svg);
    x->svg = nullptr;
    delete x->stops;
    x->stops = nullptr;
}

// Picks a figure by its place in tester_figures: 0 is the rectangle, 20 the doughnut and 31 the
// last. A number outside 0 to 31 keeps the present figure, but the box is still redrawn.
void tester_int(t_jgraphics_tester *x, long n)
{
    if (n >= 0 && n < vorl::views::tester_figure_count)
        x->paintmethod = vorl::views::tester_figures[static_cast<size_t>(n)];
    redraw(x);
}

void tester_paintmeth(t_jgraphics_tester *x, symbol *s)
{
    // Symbols are unique per name, so comparing pointers is enough. A name other than "rectangle"
    // clears the figure, and the paint then shows just the background pattern.
    x->paintmethod = s == gensym("rectangle") ? vorl::views::jgraphics_tester_rectangle : nullptr;
    redraw(x);
}

// The float arguments, missing ones 0.
double arg(long argc, const atom *argv, long i) { return i < argc ? atom_getfloat(argv + i) : 0.0; }

void rotate_about(t_jgraphics_matrix *m, double degrees, double cx, double cy)
{
    jgraphics_matrix_translate(m, -cx, -cy);
    jgraphics_matrix_rotate(m, radians(degrees));
    jgraphics_matrix_translate(m, cx, cy);
}

// The transform messages, on the figure's transform or (with the "pattern" prefix) the pattern's.
void transform_message(t_jgraphics_tester *x, t_jgraphics_matrix *m, const char *verb, long argc, atom *argv)
{
    // Copied to a std::string so that == compares characters and not pointers. The transforms
    // build on what the matrix already holds; "identity" is the way back to the start.
    const std::string v = verb;
    if (v == "identity")
        jgraphics_matrix_init_identity(m);
    else if (v == "translate")
        jgraphics_matrix_translate(m, arg(argc, argv, 0), arg(argc, argv, 1));
    else if (v == "rotate")
        rotate_about(m, arg(argc, argv, 0), m == &x->transform ? arg(argc, argv, 1) : 0.0,
                     m == &x->transform ? arg(argc, argv, 2) : 0.0);
    else if (v == "scale")
        jgraphics_matrix_scale(m, arg(argc, argv, 0), arg(argc, argv, 1));
    redraw(x);
}

// One handler serves eight messages and tells them apart by the selector. "pattern" is 7
// characters long, so "patternscale" becomes "scale" on the pattern's matrix, while a plain
// "scale" goes to the figure's.
void tester_transform(t_jgraphics_tester *x, symbol *s, long argc, atom *argv)
{
    const char *name = s->name;
    if (std::strncmp(name, "pattern", 7) == 0)
        transform_message(x, &x->patterntransform, name + 7, argc, argv);
    else
        transform_message(x, &x->transform, name, argc, argv);
}

// The gradient made anew from its geometry and stops; none with fewer than two stops.
void rebuild_gradient(t_jgraphics_tester *x)
{
    // Released before the stop count is checked, so dropping below two stops also removes the old
    // gradient.
    release_pattern(x);
    if (x->stops->size() < 2)
        return;
    // Linear uses the first four numbers, as two points. Radial uses all six, as two circles of x,
    // y and radius.
    const auto &q = x->geometry;
    x->pattern = x->radial ? jgraphics_pattern_create_radial(q[0], q[1], q[2], q[3], q[4], q[5])
                           : jgraphics_pattern_create_linear(q[0], q[1], q[2], q[3]);
    for (const ColourStop &s : *x->stops)
        jgraphics_pattern_add_color_stop_rgba(x->pattern, s.offset, s.red, s.green, s.blue, s.alpha);
    redraw(x);
}

// Three or four numbers starting with a float give a solid colour, with alpha 1 when the fourth is
// missing. "linear" or "radial" stores the geometry and builds the gradient from the stops
// collected so far. Another kind of first argument leaves the box with no pattern.
void tester_setpattern(t_jgraphics_tester *x, symbol *, long argc, atom *argv)
{
    if (argc < 1)
        return;
    release_pattern(x);
    symbol *form = atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr;
    if (atom_gettype(argv) == AT_FLOAT) {
        x->pattern = jgraphics_pattern_create_rgba(arg(argc, argv, 0), arg(argc, argv, 1), arg(argc, argv, 2),
                                                   argc > 3 ? arg(argc, argv, 3) : 1.0);
    } else if (form == gensym("linear") || form == gensym("radial")) {
        x->radial = form == gensym("radial");
        // The form symbol is skipped and missing numbers become 0: "linear 0 0 0 128" stores 0, 0,
        // 0, 128, 0, 0. The values stay for later rebuilds by "addcolorstop".
        for (long i = 0; i < 6; ++i)
            x->geometry[static_cast<size_t>(i)] = arg(argc - 1, argv + 1, i);
        rebuild_gradient(x);
    }
    redraw(x);
}

// Arguments are offset, red, green, blue and an optional alpha. The stop is kept even if no
// gradient can be built yet: the first one waits in the list, and the second makes the gradient
// from the stored geometry.
void tester_addcolorstop(t_jgraphics_tester *x, symbol *, long argc, atom *argv)
{
    x->stops->push_back({arg(argc, argv, 0), arg(argc, argv, 1), arg(argc, argv, 2), arg(argc, argv, 3),
                         argc > 4 ? arg(argc, argv, 4) : 1.0});
    rebuild_gradient(x);
}

void tester_clearcolorstops(t_jgraphics_tester *x)
{
    x->stops->clear();
    // A missing pattern is treated like a solid one, so a solid colour survives the clearing. A
    // gradient depends on the stops and goes through rebuild_gradient, which drops it because the
    // list is now empty.
    const auto type = x->pattern ? jgraphics_pattern_get_type(x->pattern) : JGRAPHICS_PATTERN_TYPE_SOLID;
    if (type == JGRAPHICS_PATTERN_TYPE_LINEAR || type == JGRAPHICS_PATTERN_TYPE_RADIAL)
        rebuild_gradient(x);
}

void tester_autoscale(t_jgraphics_tester *x, long on)
{
    x->autoscale = on != 0;
    redraw(x);
}

void tester_size(t_jgraphics_tester *x, long width, long height)
{
    t_size size{static_cast<double>(width), static_cast<double>(height)};
    jbox_set_size(&x->box, &size);
}

void tester_param(t_jgraphics_tester *x, symbol *s, long argc, atom *argv)
{
    // The selector's sixth character is the parameter's number: "param3" gives '3' - '1' = 2, the
    // third entry. This relies on the names registered in jgraphics_tester_initclass having a
    // digit at that place.
    const long which = s->name[5] - '1';
    if (which >= 0 && which < 4)
        x->params[static_cast<size_t>(which)] = arg(argc, argv, 0);
    redraw(x);
}

void tester_settext(t_jgraphics_tester *x, symbol *s)
{
    x->text = s;
    redraw(x);
}

void tester_setmouse(t_jgraphics_tester *x, long cursor) { x->cursor = cursor; }

// At least one character must precede the extension, so "a.svg" passes and ".svg" alone does not.
// The case is ignored: "Logo.SVG" is taken as an SVG too.
bool names_svg(const char *name)
{
    const size_t n = std::strlen(name);
    if (n < 5)
        return false;
    std::string suffix(name + n - 4);
    for (char &c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix == ".svg";
}

// On the main thread's low-priority queue: the file asked for, by the open dialog or on the search path.
void tester_doread(t_jgraphics_tester *x, symbol *, long argc, atom *argv)
{
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t type = 0;
    if (argc > 0 && atom_gettype(argv) == AT_SYMBOL) {
        // Copies at most one character less than the buffer holds. The buffer starts zeroed, so
        // even a cut name stays terminated.
        std::strncpy(name, atom_getsym(argv)->name, sizeof name - 1);
        if (locatefile_extended(name, &path, &type, nullptr, 0))
            return;
    } else if (open_dialog(name, &path, &type, nullptr, 0)) {
        return;
    }
    if (names_svg(name)) {
        // The new drawing is loaded before the old one is given up, so a file that fails to load
        // leaves the box as it was. The image branch keeps the same order.
        t_jsvg *svg = jsvg_create_from_file(name, path);
        if (!svg)
            return;
        jsvg_destroy(x->svg);
        x->svg = svg;
        x->paintmethod = vorl::views::jgraphics_tester_svg;
    } else {
        t_jsurface *image = jgraphics_image_surface_create_from_file(name, path);
        if (!image)
            return;
        jgraphics_surface_destroy(x->image);
        x->image = image;
        x->paintmethod = vorl::views::jgraphics_tester_image;
    }
    redraw(x);
}

// The work is put off because it may open a dialog and reads files. tester_doread therefore runs
// after this message has returned, and the figure changes then.
void tester_read(t_jgraphics_tester *x, symbol *s, long argc, atom *argv)
{
    defer_low(x, vorl::as_method(tester_doread), s, static_cast<short>(argc), argv);
}

// A 32 by 32 translucent red disc with a black outline, its hot spot in the middle.
void set_disc_cursor(t_jgraphics_tester *x, object *view)
{
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 32, 32);
    t_jgraphics *g = jgraphics_create(s);
    // Radius 15 plus half of the 1 pixel line reaches 15.5 from the centre at 16, so the outline
    // spans 0.5 to 31.5 and fits the 32 pixel surface.
    jgraphics_arc(g, 16, 16, 15, 0, 2 * std::numbers::pi);
    jgraphics_set_source_rgba(g, 0.8, 0.1, 0.1, 0.5);
    jgraphics_fill_preserve(g);
    jgraphics_set_source_rgba(g, 0, 0, 0, 1);
    jgraphics_set_line_width(g, 1);
    jgraphics_stroke(g);
    jgraphics_destroy(g);
    jmouse_setcursor_surface(view, &x->box.b_ob, s, 16, 16);
    jgraphics_surface_destroy(s);
}

// Values from 0 up are passed on as stock cursor types, and -2 builds the disc. Other negative
// values, such as the initial -1, change nothing.
void tester_mouseenter(t_jgraphics_tester *x, object *view, t_pt, long)
{
    if (x->cursor >= 0)
        jmouse_setcursor(view, &x->box.b_ob, static_cast<t_jmouse_cursortype>(x->cursor));
    else if (x->cursor == -2)
        set_disc_cursor(x, view);
}

void tester_paint(t_jgraphics_tester *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    t_jgraphics_matrix m = x->transform;
    // With autoscale the size goes into the matrix and the figure is asked for 1 by 1; without it
    // the matrix is the user's alone and the figure gets the size in pixels. For a 128 by 128 box
    // that is a matrix scale of 128 with size 1, or no added scale with size 128. Scaling in both
    // places would enlarge the figure twice.
    if (x->autoscale) {
        t_jgraphics_matrix scale{};
        jgraphics_matrix_init_scale(&scale, r.width, r.height);
        jgraphics_matrix_multiply(&m, &x->transform, &scale);
    }
    jgraphics_set_matrix(g, &m);
    if (x->pattern) {
        // Set at each paint, since a rebuilt pattern is a new object and would not carry the
        // transform the user had set.
        jgraphics_pattern_set_matrix(x->pattern, &x->patterntransform);
        jgraphics_set_source(g, x->pattern);
        jgraphics_paint(g);
    }
    if (x->paintmethod) {
        // Black is set again because the pattern may still be the source, and several figures draw
        // without choosing a colour first.
        jgraphics_set_source_rgba(g, 0, 0, 0, 1);
        // Valid for the length of the figure's call. The text, image and SVG figures would find no
        // tester, and so no data, without it.
        vorl::views::set_current_tester(x);
        x->paintmethod(g, x->autoscale ? 1.0 : r.width, x->autoscale ? 1.0 : r.height);
        vorl::views::set_current_tester(nullptr);
    }
}

}  // namespace

void jgraphics_tester_initclass()
{
    // A local static is initialised once, so later calls to this function skip the lambda and do
    // not register the class again.
    static const bool made = [] {
        vorlclass *c = class_new("jgraphics_tester", vorl::as_method(tester_new), vorl::as_method(tester_free),
                                 sizeof(t_jgraphics_tester), nullptr, AT_VARARGS, 0);
        jbox_initclass(c, tester_class_flags);
        class_addmethod(c, vorl::as_method(tester_int), "int", AT_LONG, 0);
        class_addmethod(c, vorl::as_method(tester_paintmeth), "paintmeth", AT_SYMBOL, 0);
        class_addmethod(c, vorl::as_method(tester_read), "read", AT_VARARGS, 0);
        for (const char *verb : {"identity", "translate", "rotate", "scale", "patternidentity", "patterntranslate",
                                 "patternrotate", "patternscale"})
            class_addmethod(c, vorl::as_method(tester_transform), verb, AT_VARARGS, 0);
        class_addmethod(c, vorl::as_method(tester_setpattern), "setpattern", AT_VARARGS, 0);
        class_addmethod(c, vorl::as_method(tester_addcolorstop), "addcolorstop", AT_VARARGS, 0);
        class_addmethod(c, vorl::as_method(tester_clearcolorstops), "clearcolorstops", 0);
        class_addmethod(c, vorl::as_method(tester_autoscale), "autoscale", AT_LONG, 0);
        class_addmethod(c, vorl::as_method(tester_size), "size", AT_LONG, AT_LONG, 0);
        for (const char *param : {"param1", "param2", "param3", "param4"})
            class_addmethod(c, vorl::as_method(tester_param), param, AT_VARARGS, 0);
        class_addmethod(c, vorl::as_method(tester_settext), "settext", AT_SYMBOL, 0);
        class_addmethod(c, vorl::as_method(tester_setmouse), "setmouse", AT_LONG, 0);
        class_addmethod(c, vorl::as_method(tester_mouseenter), "mouseenter", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(tester_paint), "paint", AT_DIRECT, 0);
        // A new tester is 128 by 128 pixels.
        atom rect[4];
        // The rectangle is x, y, width, height: the first two entries become 0 and the last two
        // 128.
        for (long i = 0; i < 4; ++i)
            atom_setfloat(rect + i, i < 2 ? 0.0 : 128.0);
        dictionary_appendatoms(dictionary_prototypefromclass(c), _common_symbols->s_rect, 4, rect);
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
}

namespace vorl::views {
namespace {
t_jgraphics_tester *g_current = nullptr;
}  // namespace

t_jgraphics_tester *current_tester() { return g_current; }

void set_current_tester(t_jgraphics_tester *x) { g_current = x; }

}  // namespace vorl::views
