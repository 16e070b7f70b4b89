// mgraphics_sources.cpp: the drawing object's messages that take or give objects: patterns and paths
// as companions, images named by an Image, a matrix or a file, and SVG drawings.
#include <algorithm>
#include <array>

#include "graphics/mgraphics/mgraphics_atoms.h"
#include "graphics/mgraphics/mgraphics_companions.h"
#include "graphics/mgraphics/mgraphics_image.h"
#include "graphics/mgraphics/mgraphics_methods.h"
#include "graphics/mgraphics/mgraphics_table.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"

namespace vorl::graphics::mgraphics {
namespace {

// The companion of that class behind an atom, or null.
template <typename Companion>
Companion *companion(const atom *a, const char *class_name)
{
    // The cast below checks nothing, so the class name has to match first. The type test comes
    // before it because only an object atom has a class to ask for.
    if (atom_gettype(a) != AT_OBJECT || object_classname(atom_getobj(a)) != gensym(class_name))
        return nullptr;
    return static_cast<Companion *>(atom_getobj(a));
}

long answer_object(atom *rv, object *o)
{
    // A null here means the wrapper could not be allocated; the returned atom is then left
    // unwritten.
    if (!o)
        return VORL_ERR_GENERIC;
    atom_setobj(rv, o);
    return VORL_ERR_NONE;
}

long mgraphics_copy_path(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    // The returned atom is tested before the path is copied, since a companion made without it
    // would have no one to receive it.
    if (!x->jgraphics || !rv)
        return VORL_ERR_GENERIC;
    return answer_object(rv, wrap_path(jgraphics_copy_path(x->jgraphics)));
}

long mgraphics_append_path(t_mgraphics *x, symbol *, long argc, atom *argv, atom *)
{
    // The count guards the read of argv. The path inside is tested as well, because path_new alone
    // gives an object no path; only wrap_path does.
    auto *p = argc > 0 ? companion<t_mgraphics_path>(argv, "mgraphics_path") : nullptr;
    if (!x->jgraphics || !p || !p->path)
        return VORL_ERR_GENERIC;
    // The companion keeps its path, so the same one can be appended again.
    jgraphics_append_path(x->jgraphics, p->path);
    return VORL_ERR_NONE;
}

// The pattern makers: up to N finite values over the defaults, at least one given.
template <size_t N, typename Make>
long make_pattern(long argc, atom *argv, atom *rv, std::array<double, N> v, Make make)
{
    // Both tests come before make(v) runs, so no pattern is created that could not be handed over.
    if (argc < 1 || !rv)
        return VORL_ERR_GENERIC;
    script::read_floats(argc, argv, v);
    return answer_object(rv, wrap_pattern(make(v)));
}

long mgraphics_pattern_create_rgba(t_mgraphics *, symbol *, long argc, atom *argv, atom *rv)
{
    // The defaults are opaque black, so a single 1 gives 1, 0, 0, 1, opaque red.
    return make_pattern<4>(argc, argv, rv, {0, 0, 0, 1},
                           [](const auto &v) { return jgraphics_pattern_create_rgba(v[0], v[1], v[2], v[3]); });
}

long mgraphics_pattern_create_linear(t_mgraphics *, symbol *, long argc, atom *argv, atom *rv)
{
    // The empty braces fill the array with zeros: 0 0 100 is passed on as 0, 0, 100, 0.
    return make_pattern<4>(argc, argv, rv, {},
                           [](const auto &v) { return jgraphics_pattern_create_linear(v[0], v[1], v[2], v[3]); });
}

long mgraphics_pattern_create_radial(t_mgraphics *, symbol *, long argc, atom *argv, atom *rv)
{
    return make_pattern<6>(argc, argv, rv, {}, [](const auto &v) {
        return jgraphics_pattern_create_radial(v[0], v[1], v[2], v[3], v[4], v[5]);
    });
}

long mgraphics_pattern_create_for_surface(t_mgraphics *, symbol *, long argc, atom *argv, atom *rv)
{
    // The destructor releases whatever surface or temporary Image was made here, so this object
    // has to stay alive until the pattern has been created.
    ImageArgument image(argc, argv);
    if (!image.surface() || !rv)
        return VORL_ERR_GENERIC;
    return answer_object(rv, wrap_pattern(jgraphics_pattern_create_for_surface(image.surface())));
}

long mgraphics_pop_group(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    // Popping changes the context's stack of groups, so it must not happen when the result has
    // nowhere to go.
    if (!x->jgraphics || !rv)
        return VORL_ERR_GENERIC;
    return answer_object(rv, wrap_pattern(jgraphics_pop_group(x->jgraphics)));
}

long mgraphics_image_surface_draw(t_mgraphics *x, symbol *, long argc, atom *argv, atom *)
{
    // Checked before the image is resolved, which could mean reading a file for nothing.
    if (!x->jgraphics)
        return VORL_ERR_GENERIC;
    // This may move argc and argv past "plq_matrix", so the counts below start at the atom that
    // names the image.
    ImageArgument image(argc, argv);
    t_jsurface *s = image.surface();
    if (!s)
        return VORL_ERR_GENERIC;
    const auto w = static_cast<double>(jgraphics_image_surface_get_width(s));
    const auto h = static_cast<double>(jgraphics_image_surface_get_height(s));
    // Values 0 to 3 are the source rectangle and 4 to 7 the destination; by default both are the
    // whole image at the origin.
    std::array<double, 8> v{0, 0, w, h, 0, 0, w, h};
    // The image and eight numbers make nine atoms. With six to eight atoms the next branch applies
    // and only the first four numbers are used.
    if (argc >= 9) {
        script::read_floats(8, argv + 1, v);
    } else if (argc >= 5) {
        script::read_floats(4, argv + 1, v);
        // Four numbers serve as both rectangles: 10 20 30 40 draws that part of the image at 10,
        // 20 in its own size. The copy comes before the conversion below, which must not touch the
        // source.
        std::copy_n(v.begin(), 4, v.begin() + 4);
    }
    if (x->relative_coords) {
        // The source stays in image pixels and only the destination is converted, its corner as a
        // point and its size as lengths: with a height of 100, a size of 1 becomes 50.
        const Relative r = relative_of(x);
        r.point(v[4], v[5]);
        v[6] = r.length(v[6]);
        v[7] = r.length(v[7]);
    }
    jgraphics_image_surface_draw(x->jgraphics, s, {v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7]});
    return VORL_ERR_NONE;
}

long mgraphics_image_surface_draw_fast(t_mgraphics *x, symbol *, long argc, atom *argv, atom *)
{
    // Held until the function returns, so the surface outlasts the draw. Atoms after the image are
    // not used.
    ImageArgument image(argc, argv);
    if (!x->jgraphics || !image.surface())
        return VORL_ERR_GENERIC;
    jgraphics_image_surface_draw_fast(x->jgraphics, image.surface());
    return VORL_ERR_NONE;
}

// At the drawing's own size at the origin, or fitted into the rectangle of atoms 1 to 4.
void render(t_jgraphics *g, t_jsvg *svg, long argc, const atom *argv)
{
    // The drawing and a full rectangle make five atoms; with fewer, the numbers given are ignored.
    if (argc < 5) {
        jsvg_render(svg, g);
        return;
    }
    const t_rect r{atom_getfloat(argv + 1), atom_getfloat(argv + 2), atom_getfloat(argv + 3), atom_getfloat(argv + 4)};
    // A sixth atom replaces the default of 1.0.
    jgraphics_draw_jsvg(g, svg, &r, 0, argc > 5 ? atom_getfloat(argv + 5) : 1.0);
}

long mgraphics_svg_render(t_mgraphics *x, symbol *, long argc, atom *argv, atom *)
{
    if (!x->jgraphics || argc < 1)
        return VORL_ERR_GENERIC;
    // A companion keeps its drawing and colour map between messages; any other argument is loaded
    // afresh further down.
    if (auto *svg = companion<t_mgraphics_svg>(argv, "mgraphics_svg")) {
        // A companion that holds no drawing simply draws nothing and is not an error.
        if (!svg->svg)
            return VORL_ERR_NONE;
        if (!svg->remap) {
            render(x->jgraphics, svg->svg, argc, argv);
            return VORL_ERR_NONE;
        }
        // The remapped drawing is made for this one call and destroyed after use. Starting from
        // null lets the test below tell whether one was made.
        t_jsvg *remapped = nullptr;
        jsvg_remap_perform(svg->remap, &remapped);
        if (remapped)
            render(x->jgraphics, remapped, argc, argv);
        jsvg_destroy(remapped);
        return VORL_ERR_NONE;
    }
    // The whole list is passed on, but svg_load reads only its first atom, so the rectangle
    // numbers do not disturb the loading.
    object *temporary = object_new_typed(_common_symbols->s_nobox, gensym("mgraphics_svg"), argc, argv);
    // The object may be null, or may exist without a drawing when loading failed, so both are
    // tested before drawing.
    if (auto *svg = reinterpret_cast<t_mgraphics_svg *>(temporary); svg && svg->svg)
        render(x->jgraphics, svg->svg, argc, argv);
    object_free(temporary);
    return VORL_ERR_NONE;
}

}  // namespace

void add_source_methods(vorlclass *c)
{
    using vorl::as_method;
    script::add_script_methods(c, {{"copy_path", as_method(mgraphics_copy_path)},
                                   {"append_path", as_method(mgraphics_append_path)},
                                   {"pattern_create_rgba", as_method(mgraphics_pattern_create_rgba)},
                                   {"pattern_create_linear", as_method(mgraphics_pattern_create_linear)},
                                   {"pattern_create_radial", as_method(mgraphics_pattern_create_radial)},
                                   {"pattern_create_for_surface", as_method(mgraphics_pattern_create_for_surface)},
                                   {"pop_group", as_method(mgraphics_pop_group)},
                                   {"image_surface_draw", as_method(mgraphics_image_surface_draw)},
                                   {"image_surface_draw_fast", as_method(mgraphics_image_surface_draw_fast)},
                                   {"svg_render", as_method(mgraphics_svg_render)}});
    // Has to follow the registration above, because the method is fetched from the class by name.
    object_addattr_parse(class_getmethod_object(c, gensym("svg_render")), "atomex", _common_symbols->s_long, 0, "1");
}

}  // namespace vorl::graphics::mgraphics
