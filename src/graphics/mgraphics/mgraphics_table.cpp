// mgraphics_table.cpp: the drawing object's messages that map one to one onto drawing calls, with
// their counts, relative-coordinate conversions and automatic fills, and the few that read their atoms
// themselves.
#include "graphics/mgraphics/mgraphics_table.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "graphics/mgraphics/mgraphics_atoms.h"
#include "graphics/mgraphics/mgraphics_image.h"
#include "kernel/base/method_cast.h"
#include "vorl/jfont.h"
#include "vorl/object.h"
#include "vorl/post.h"

namespace vorl::graphics::mgraphics {
namespace {

using DrawFn = void (*)(t_jgraphics *, const double *);
using ConvertFn = void (*)(const Relative &, double *);
using Handler = void (*)(t_mgraphics *, symbol *, long, atom *);

// One row per message. A row either has jgfn, with relfn where its numbers can be relative, or has
// only a handler that reads the atoms itself; the dispatcher looks at handler first.
struct Method {
    const char *name;
    // Null in the rows that have a handler.
    DrawFn jgfn;
    // Rewrites the numbers in place before the draw. Null where they are passed on as given under
    // relative coordinates too, as with colours, angles, alphas and scale factors.
    ConvertFn relfn;
    Handler handler;
    // The fewest atoms the message accepts and, in jgfn rows, exactly how many are read. It must
    // match the N given to draw and stay within the dispatcher's array of six.
    long argc;
    // Set for the rectangle, the ellipse and the rounded rectangle, which the object can fill as
    // soon as they are added.
    bool autofill;
};

// A drawing call of N doubles, called with the first N values.
template <auto Fn, size_t... I>
void call_with(t_jgraphics *g, const double *v, std::index_sequence<I...>)
{
    // Expands to one argument per index: for the arc, N is 5 and the call is Fn(g, v[0], v[1],
    // v[2], v[3], v[4]). With N at 0 it is just Fn(g) and v is not read.
    Fn(g, v[I]...);
}
template <auto Fn, size_t N>
void draw(t_jgraphics *g, const double *v)
{
    // Each instantiation has the DrawFn signature whatever the drawing call takes, which lets
    // calls of none to six doubles share one table column.
    call_with<Fn>(g, v, std::make_index_sequence<N>{});
}

// The conversions: a point followed by lengths, lengths alone, and runs of offsets or points.
template <int Lengths>
void point_then_lengths(const Relative &r, double *v)
{
    // Values past the lengths stay as they are. An arc uses Lengths = 1, so its centre and its
    // radius in v[2] are converted while the angles in v[3] and v[4] are left alone.
    r.point(v[0], v[1]);
    for (int i = 0; i < Lengths; ++i)
        v[2 + i] = r.length(v[2 + i]);
}
void length(const Relative &r, double *v) { v[0] = r.length(v[0]); }
template <int Count>
void points(const Relative &r, double *v)
{
    // Count is in pairs, not values: the three points of a curve take v[0] to v[5].
    for (int i = 0; i < Count; ++i)
        r.point(v[2 * i], v[2 * i + 1]);
}
template <int Count>
void offsets(const Relative &r, double *v)
{
    // The rel_ calls measure from the current point, so their pairs go through offset and not
    // through point.
    for (int i = 0; i < Count; ++i)
        r.offset(v[2 * i], v[2 * i + 1]);
}
void translation(const Relative &r, double *v) { r.translation(v[0], v[1]); }

// --- handlers ---

template <auto Fn>
void text_handler(t_mgraphics *x, symbol *, long, atom *argv)
{
    // An atom that yields no text draws nothing and posts no error. The count needs no test here,
    // since the dispatcher has already made sure of one atom.
    if (const char *text = script::atom_text(argv))
        Fn(x->jgraphics, text);
}

void mgraphics_set_source(t_mgraphics *x, symbol *, long, atom *argv)
{
    // The type is tested first, because only an object atom has a class to ask for. Symbols are
    // unique per name, so comparing the pointers is enough, and the cast below relies on this
    // check.
    if (atom_gettype(argv) != AT_OBJECT || object_classname(atom_getobj(argv)) != gensym("mgraphics_pattern"))
        return;
    if (auto *p = static_cast<t_mgraphics_pattern *>(atom_getobj(argv)); p->pattern)
        jgraphics_set_source(x->jgraphics, p->pattern);
}

void mgraphics_set_source_surface(t_mgraphics *x, symbol *, long argc, atom *argv)
{
    ImageArgument image(argc, argv);
    // Without a surface the message is dropped and the current source stays in force.
    if (!image.surface())
        return;
    // The table asks for the image alone, so the offset is optional and starts at 0, 0. Its atoms
    // follow the image, hence argc - 1 and argv + 1.
    std::array<double, 2> offset{0, 0};
    script::read_floats(argc - 1, argv + 1, offset);
    jgraphics_set_source_surface(x->jgraphics, image.surface(), offset[0], offset[1]);
}

// The index of a setting's name, 0 for any other.
long setting_of(const atom *a, std::initializer_list<std::string_view> names)
{
    const char *text = atom_gettype(a) == AT_SYMBOL ? atom_getsym(a)->name : "";
    long i = 0;
    for (std::string_view name : names) {
        if (name == text)
            return i;
        ++i;
    }
    // This is also the index of the first name, so callers cannot tell an unknown name from the
    // default.
    return 0;
}

void mgraphics_set_line_cap(t_mgraphics *x, symbol *, long, atom *argv)
{
    // The index is cast straight to the enum, so the order of the names matters: "square" gives 2,
    // and a misspelt name gives the same cap as "butt".
    jgraphics_set_line_cap(x->jgraphics, static_cast<t_jgraphics_line_cap>(setting_of(argv, {"butt", "round", "square"})));
}

void mgraphics_set_line_join(t_mgraphics *x, symbol *, long, atom *argv)
{
    // The order of the names counts here as well; an unknown join gives the same result as
    // "miter".
    jgraphics_set_line_join(x->jgraphics, static_cast<t_jgraphics_line_join>(setting_of(argv, {"miter", "round", "bevel"})));
}

template <auto Fn>
void matrix_handler(t_mgraphics *x, symbol *, long argc, atom *argv)
{
    std::array<double, 6> v{};
    script::read_floats(argc, argv, v);
    // Only the last two of the six numbers are a position. The first four are factors without a
    // unit and mean the same in both coordinate systems.
    if (x->relative_coords)
        relative_of(x).translation(v[4], v[5]);
    t_jgraphics_matrix m;
    jgraphics_matrix_init(&m, v[0], v[1], v[2], v[3], v[4], v[5]);
    Fn(x->jgraphics, &m);
}

void mgraphics_set_dash(t_mgraphics *x, symbol *, long argc, atom *argv)
{
    std::array<double, 2> dash{};
    script::read_floats(argc, argv, dash);
    // Two zeros turn dashing off, sent as an empty list and not as a pattern without length.
    // Anything else, such as 4 2, goes on as a pattern of two values starting at offset 0.
    if (dash[0] == 0 && dash[1] == 0)
        jgraphics_set_dash(x->jgraphics, nullptr, 0, 0);
    else
        jgraphics_set_dash(x->jgraphics, dash.data(), 2, 0);
}

// clang-format off
constexpr Method table[] = {
    {"new_path", draw<jgraphics_new_path, 0>, nullptr, nullptr, 0, false},
    {"close_path", draw<jgraphics_close_path, 0>, nullptr, nullptr, 0, false},
    {"identity_matrix", draw<jgraphics_identity_matrix, 0>, nullptr, nullptr, 0, false},
    {"save", draw<jgraphics_save, 0>, nullptr, nullptr, 0, false},
    {"restore", draw<jgraphics_restore, 0>, nullptr, nullptr, 0, false},
    {"push_group", draw<jgraphics_push_group, 0>, nullptr, nullptr, 0, false},
    {"pop_group_to_source", draw<jgraphics_pop_group_to_source, 0>, nullptr, nullptr, 0, false},
    {"fill", draw<jgraphics_fill, 0>, nullptr, nullptr, 0, false},
    {"fill_preserve", draw<jgraphics_fill_preserve, 0>, nullptr, nullptr, 0, false},
    {"paint", draw<jgraphics_paint, 0>, nullptr, nullptr, 0, false},
    {"stroke", draw<jgraphics_stroke, 0>, nullptr, nullptr, 0, false},
    {"stroke_preserve", draw<jgraphics_stroke_preserve, 0>, nullptr, nullptr, 0, false},
    {"set_font_size", draw<jgraphics_set_font_size, 1>, nullptr, nullptr, 1, false},
    {"rotate", draw<jgraphics_rotate, 1>, nullptr, nullptr, 1, false},
    {"fill_with_alpha", draw<jgraphics_fill_with_alpha, 1>, nullptr, nullptr, 1, false},
    {"fill_preserve_with_alpha", draw<jgraphics_fill_preserve_with_alpha, 1>, nullptr, nullptr, 1, false},
    {"paint_with_alpha", draw<jgraphics_paint_with_alpha, 1>, nullptr, nullptr, 1, false},
    {"stroke_with_alpha", draw<jgraphics_stroke_with_alpha, 1>, nullptr, nullptr, 1, false},
    {"stroke_preserve_with_alpha", draw<jgraphics_stroke_preserve_with_alpha, 1>, nullptr, nullptr, 1, false},
    {"path_roundcorners", draw<jgraphics_path_roundcorners, 1>, length, nullptr, 1, false},
    {"set_line_width", draw<jgraphics_set_line_width, 1>, length, nullptr, 1, false},
    {"move_to", draw<jgraphics_move_to, 2>, points<1>, nullptr, 2, false},
    {"line_to", draw<jgraphics_line_to, 2>, points<1>, nullptr, 2, false},
    {"rel_move_to", draw<jgraphics_rel_move_to, 2>, offsets<1>, nullptr, 2, false},
    {"rel_line_to", draw<jgraphics_rel_line_to, 2>, offsets<1>, nullptr, 2, false},
    {"translate", draw<jgraphics_translate, 2>, translation, nullptr, 2, false},
    {"scale", draw<jgraphics_scale, 2>, nullptr, nullptr, 2, false},
    {"set_source_rgb", draw<jgraphics_set_source_rgb, 3>, nullptr, nullptr, 3, false},
    {"set_source_rgba", draw<jgraphics_set_source_rgba, 4>, nullptr, nullptr, 4, false},
    {"scale_source_rgba", draw<jgraphics_scale_source_rgba, 4>, nullptr, nullptr, 4, false},
    {"translate_source_rgba", draw<jgraphics_translate_source_rgba, 4>, nullptr, nullptr, 4, false},
    {"rectangle", draw<jgraphics_rectangle, 4>, point_then_lengths<2>, nullptr, 4, true},
    {"ellipse", draw<jgraphics_ellipse, 4>, point_then_lengths<2>, nullptr, 4, true},
    {"arc", draw<jgraphics_arc, 5>, point_then_lengths<1>, nullptr, 5, false},
    {"arc_negative", draw<jgraphics_arc_negative, 5>, point_then_lengths<1>, nullptr, 5, false},
    {"ovalarc", draw<jgraphics_ovalarc, 6>, point_then_lengths<2>, nullptr, 6, false},
    {"curve_to", draw<jgraphics_curve_to, 6>, points<3>, nullptr, 6, false},
    {"rel_curve_to", draw<jgraphics_rel_curve_to, 6>, offsets<3>, nullptr, 6, false},
    {"rectangle_rounded", draw<jgraphics_rectangle_rounded, 6>, point_then_lengths<4>, nullptr, 6, true},
    {"show_text", nullptr, nullptr, text_handler<jgraphics_show_text>, 1, false},
    {"text_path", nullptr, nullptr, text_handler<jgraphics_text_path>, 1, false},
    {"set_source", nullptr, nullptr, mgraphics_set_source, 1, false},
    {"set_source_surface", nullptr, nullptr, mgraphics_set_source_surface, 1, false},
    {"set_line_cap", nullptr, nullptr, mgraphics_set_line_cap, 1, false},
    {"set_line_join", nullptr, nullptr, mgraphics_set_line_join, 1, false},
    {"transform", nullptr, nullptr, matrix_handler<jgraphics_transform>, 6, false},
    {"set_matrix", nullptr, nullptr, matrix_handler<jgraphics_set_matrix>, 6, false},
    {"set_dash", nullptr, nullptr, mgraphics_set_dash, 2, false},
};
// clang-format on

// Written once by the class set-up, read only afterwards.
std::unordered_map<symbol *, const Method *> jgraphics_methods;

}  // namespace

void add_table_methods(vorlclass *c)
{
    for (const Method &m : table) {
        // The map keeps pointers into the table, which has static storage, so they stay valid for
        // the whole run. If a name occurs twice, emplace keeps the first row.
        jgraphics_methods.emplace(gensym(m.name), &m);
        // All the names share one function, which tells them apart by the symbol it receives. A
        // new message therefore needs a row in the table and no registration of its own.
        class_addmethod(c, vorl::as_method(mgraphics_call_jgraphics_method), m.name, AT_VARARGS, 0);
    }
}

}  // namespace vorl::graphics::mgraphics

void mgraphics_call_jgraphics_method(t_mgraphics *x, symbol *s, long argc, atom *argv)
{
    using namespace vorl::graphics::mgraphics;
    // The key is the symbol's pointer, so the lookup compares no text.
    const auto found = jgraphics_methods.find(s);
    if (found == jgraphics_methods.end()) {
        error("mgraphics: %s is an unrecognized method", s->name);
        return;
    }
    const Method &m = *found->second;
    // Surplus atoms are ignored: a rectangle with five numbers uses the first four, while one with
    // three is refused before anything is drawn.
    if (argc < m.argc) {
        error("mgraphics: not enough arguments for %s", s->name);
        return;
    }
    // Tested once here, so that the handlers can use the context without a check of their own.
    if (!x->jgraphics) {
        error("mgraphics: no jgraphics context");
        return;
    }
    if (m.handler) {
        m.handler(x, s, argc, argv);
    } else {
        // Six is the largest count in the table, reached by ovalarc, curve_to and
        // rectangle_rounded among others. A jgfn row with more would need a larger array.
        std::array<double, 6> v{};
        vorl::graphics::script::read_floats(m.argc, argv, v);
        // Conversion has to come between reading and drawing, as it overwrites v. It uses the
        // object's size at the time of the message, so the same numbers follow a resize.
        if (x->relative_coords && m.relfn)
            m.relfn(relative_of(x), v.data());
        m.jgfn(x->jgraphics, v.data());
    }
    // Runs after the shape has joined the path, so the fill covers whatever the path already held
    // as well as the new shape.
    if (m.autofill && x->autofill)
        jgraphics_fill(x->jgraphics);
}
