// mgraphics_companions.cpp: the classes "mgraphics_pattern", "mgraphics_path" and "mgraphics_svg",
// small script objects that own a pattern, a path or an SVG drawing with its colour map.
#include "graphics/mgraphics/mgraphics_companions.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "graphics/mgraphics/mgraphics_atoms.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"

namespace vorl::graphics::mgraphics {
namespace {

using script::add_script_methods;
using script::answer_symbol;
using script::read_floats;

// Implements three script classes that hold a drawing resource and release it when the object is
// freed. Most pattern messages go through one helper, which refuses an object without a pattern,
// fills missing arguments from defaults and then applies the call; queries answer through the
// returned atom. The wrap functions allocate an object first and then hand it the resource. An SVG
// object loads markup or a file and may keep a colour map tied to that drawing. Registration has
// to run before objects are made, because the constructors find their class by name.
constexpr std::array<const char *, 4> pattern_types{"solid", "surface", "linear", "radial"};
// Positions matter: index_of's result is cast straight to t_jgraphics_extend, and the getter turns
// the value back into a name by the same index, so "reflect" is 2 in both directions.
constexpr std::array<const char *, 4> extends{"none", "repeat", "reflect", "pad"};

// The name of index in names, or names[0] for anything outside them.
symbol *name_of(const auto &names, long index)
{
    // The range is checked on the signed value before the cast to size_t. With four names, 3 gives
    // the last one, while 4 and -1 both fall back to index 0.
    const bool known = index >= 0 && index < static_cast<long>(names.size());
    return gensym(names[known ? static_cast<size_t>(index) : 0]);
}

// The index of the symbol among names, 0 for any other.
long index_of(const auto &names, symbol *s)
{
    // The table holds plain C strings, so the text is compared and not the symbol pointer; the
    // string_view makes == compare characters. A null symbol matches nothing.
    for (size_t i = 0; i < names.size(); ++i)
        if (s && s->name == std::string_view(names[i]))
            return static_cast<long>(i);
    return 0;
}

// --- "mgraphics_pattern" ---

void *pattern_new() { return object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("mgraphics_pattern"))); }
// The object owns its pattern from the moment wrap_pattern stores it, so the two end together.
void pattern_free(t_mgraphics_pattern *x) { jgraphics_pattern_destroy(x->pattern); }

// A pattern message of up to N finite values over the defaults; nothing without a pattern.
template <size_t N, typename Apply>
long with_values(t_mgraphics_pattern *x, long argc, atom *argv, std::array<double, N> v, Apply apply)
{
    // This one test lets the lambdas passed as apply use their pattern without checking it.
    if (!x->pattern)
        return VORL_ERR_GENERIC;
    // v is a by-value copy, so one message's values can't become the next one's defaults. Atoms
    // beyond N are ignored, and a non-finite value becomes 0 instead of keeping its default.
    read_floats(argc, argv, v);
    apply(x->pattern, v);
    return VORL_ERR_NONE;
}

long pattern_add_color_stop_rgba(t_mgraphics_pattern *x, symbol *, long argc, atom *argv, atom *)
{
    // At least one value is required here, while translate, scale, rotate and set_matrix accept an
    // empty list and apply their defaults.
    if (argc < 1)
        return VORL_ERR_GENERIC;
    // The last default makes a stop opaque when no alpha is sent: 0.5 1 0 reaches the call as 0.5,
    // 1, 0, 0, 1.
    return with_values<5>(x, argc, argv, {0, 0, 0, 0, 1}, [](t_jpattern *p, const auto &v) {
        jgraphics_pattern_add_color_stop_rgba(p, v[0], v[1], v[2], v[3], v[4]);
    });
}

long pattern_get_type(t_mgraphics_pattern *x, symbol *, long, atom *, atom *rv)
{
    if (!rv)
        return VORL_ERR_GENERIC;
    // An object without a pattern is not an error here: it answers "solid" through index 0.
    answer_symbol(rv, name_of(pattern_types, x->pattern ? jgraphics_pattern_get_type(x->pattern) : 0));
    return VORL_ERR_NONE;
}

long pattern_set_extend(t_mgraphics_pattern *x, symbol *, long argc, atom *argv, atom *)
{
    if (!x->pattern || argc < 1)
        return VORL_ERR_GENERIC;
    // Only a symbol is looked up. The number 2 is not taken as an index, so like an unknown name
    // it gives 0, "none".
    const long extend = atom_gettype(argv) == AT_SYMBOL ? index_of(extends, atom_getsym(argv)) : 0;
    jgraphics_pattern_set_extend(x->pattern, static_cast<t_jgraphics_extend>(extend));
    return VORL_ERR_NONE;
}

long pattern_get_extend(t_mgraphics_pattern *x, symbol *, long, atom *, atom *rv)
{
    if (!rv)
        return VORL_ERR_GENERIC;
    answer_symbol(rv, name_of(extends, x->pattern ? jgraphics_pattern_get_extend(x->pattern) : 0));
    return VORL_ERR_NONE;
}

long pattern_set_matrix(t_mgraphics_pattern *x, symbol *, long argc, atom *argv, atom *)
{
    // The defaults are the identity, so 2 0 0 2 doubles the scale and leaves the translation at 0.
    return with_values<6>(x, argc, argv, {1, 0, 0, 1, 0, 0}, [](t_jpattern *p, const auto &v) {
        t_jgraphics_matrix m;
        jgraphics_matrix_init(&m, v[0], v[1], v[2], v[3], v[4], v[5]);
        jgraphics_pattern_set_matrix(p, &m);
    });
}

long pattern_get_matrix(t_mgraphics_pattern *x, symbol *, long, atom *, atom *rv)
{
    if (!x->pattern)
        return VORL_ERR_GENERIC;
    t_jgraphics_matrix m;
    jgraphics_pattern_get_matrix(x->pattern, &m);
    script::answer_matrix(rv, m);
    return VORL_ERR_NONE;
}

long pattern_translate(t_mgraphics_pattern *x, symbol *, long argc, atom *argv, atom *)
{
    // A missing second value stays 0, so a single number shifts along x only.
    return with_values<2>(x, argc, argv, {0, 0},
                          [](t_jpattern *p, const auto &v) { jgraphics_pattern_translate(p, v[0], v[1]); });
}

long pattern_scale(t_mgraphics_pattern *x, symbol *, long argc, atom *argv, atom *)
{
    // The defaults are 1 and not 0, so a single 2 scales by 2, 1 and leaves y as it was.
    return with_values<2>(x, argc, argv, {1, 1},
                          [](t_jpattern *p, const auto &v) { jgraphics_pattern_scale(p, v[0], v[1]); });
}

long pattern_rotate(t_mgraphics_pattern *x, symbol *, long argc, atom *argv, atom *)
{
    return with_values<1>(x, argc, argv, {0}, [](t_jpattern *p, const auto &v) { jgraphics_pattern_rotate(p, v[0]); });
}

long pattern_identity_matrix(t_mgraphics_pattern *x, symbol *, long, atom *, atom *)
{
    // Goes through with_values with no values just to share its pattern check; the count of 0
    // keeps read_floats away from the null list.
    return with_values<0>(x, 0, nullptr, {}, [](t_jpattern *p, const auto &) { jgraphics_pattern_identity_matrix(p); });
}

t_jsurface *pattern_get_surface_private(t_mgraphics_pattern *x)
{
    return x->pattern ? jgraphics_pattern_get_surface(x->pattern) : nullptr;
}

// --- "mgraphics_path" ---

void *path_new() { return object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("mgraphics_path"))); }
void path_free(t_mgraphics_path *x) { jgraphics_path_destroy(x->path); }

// --- "mgraphics_svg" ---

void drop_drawing(t_mgraphics_svg *x)
{
    // The map refers to the drawing: it goes first.
    jsvg_remap_destroy(x->remap);
    // The object lives on after svg_load drops its drawing, and svg_mapcolor makes a new map only
    // when this is null.
    x->remap = nullptr;
    jsvg_destroy(x->svg);
    x->svg = nullptr;
}

bool is_markup(std::string_view text)
{
    // A test for telltale text, not a parse: "<svg/>" counts as markup, while "icon.svg" has none
    // of the marks and is taken as a file name.
    return text.find("<svg") != text.npos || text.find("<SVG") != text.npos || text.find("</") != text.npos;
}

t_jsvg *svg_from_file(const char *text)
{
    char name[script::file_name_size];
    // The name is filled in even when the search fails, so the error below can print it.
    const auto folder = script::locate_by_name(text, name);
    if (!folder) {
        error("could not locate svg file: %s", name);
        return nullptr;
    }
    t_jsvg *svg = jsvg_create_from_file(name, *folder);
    if (!svg)
        error("could not create svg object for file: %s", name);
    return svg;
}

void *svg_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_mgraphics_svg *>(
        object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("mgraphics_svg"))));
    // The atoms are optional, and a failed load still returns the object, which can be given a
    // drawing later with "setsvg".
    if (x && argc > 0)
        svg_load(x, argc, argv);
    return x;
}

void svg_free(t_mgraphics_svg *x) { drop_drawing(x); }

long svg_setsvg(t_mgraphics_svg *x, symbol *, long argc, atom *argv, atom *rv)
{
    const long loaded = svg_load(x, argc, argv);
    // The outcome is answered on failure too, so the sender gets 0 in the atom as well as the
    // error code.
    if (rv)
        atom_setlong(rv, loaded);
    return loaded ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

long svg_mapcolor(t_mgraphics_svg *x, symbol *, long argc, atom *argv, atom *)
{
    // Two colours of four values each make eight, and none has a default. The drawing is required
    // because the map is created from it.
    if (argc < 8 || !x->svg)
        return VORL_ERR_GENERIC;
    // The map is made on first use and kept, so later messages add colours to it until "mapreset"
    // or a new load drops it.
    if (!x->remap)
        x->remap = jsvg_remap_create(x->svg);
    // Atoms 0 to 3 are the colour to replace and 4 to 7 its replacement: 1 0 0 1 0 0 1 1 turns
    // opaque red into opaque blue.
    const t_jrgba from{atom_getfloat(argv), atom_getfloat(argv + 1), atom_getfloat(argv + 2), atom_getfloat(argv + 3)};
    const t_jrgba to{atom_getfloat(argv + 4), atom_getfloat(argv + 5), atom_getfloat(argv + 6), atom_getfloat(argv + 7)};
    jsvg_remap_addcolor(x->remap, &from, &to);
    return VORL_ERR_NONE;
}

long svg_mapreset(t_mgraphics_svg *x, symbol *, long, atom *, atom *)
{
    // The drawing stays, so "svg_render" goes back to drawing it directly, and the next "mapcolor"
    // starts a new map.
    jsvg_remap_destroy(x->remap);
    x->remap = nullptr;
    return VORL_ERR_NONE;
}

long svg_size_get(t_mgraphics_svg *x, void *, long *ac, atom **av)
{
    char allocated = 0;
    // Room for both atoms has to be secured before *av is written.
    if (atom_alloc_array(2, ac, av, &allocated))
        return VORL_ERR_OUT_OF_MEM;
    // Without a drawing the attribute still reads as two floats, 0 and 0.
    double width = 0, height = 0;
    if (x->svg)
        jsvg_get_size(x->svg, &width, &height);
    atom_setfloat(*av, width);
    atom_setfloat(*av + 1, height);
    *ac = 2;
    return VORL_ERR_NONE;
}

}  // namespace

object *wrap_pattern(t_jpattern *pattern)
{
    auto *x = static_cast<t_mgraphics_pattern *>(pattern_new());
    if (!x) {
        // The callers keep no pointer to the pattern they pass in, so it has to be released here
        // or it is lost.
        jgraphics_pattern_destroy(pattern);
        return nullptr;
    }
    x->pattern = pattern;
    return &x->ob;
}

object *wrap_path(t_jpath *path)
{
    auto *x = static_cast<t_mgraphics_path *>(path_new());
    if (!x) {
        jgraphics_path_destroy(path);
        return nullptr;
    }
    x->path = path;
    return &x->ob;
}

long svg_load(t_mgraphics_svg *x, long argc, atom *argv)
{
    // An empty list returns before anything is dropped, so it leaves the present drawing and its
    // map alone.
    if (argc < 1)
        return 0;
    const char *text = script::atom_text(argv);
    if (!text)
        text = atom_getsym(argv)->name;
    // A map made for the drawing held so far would refer to a drawing that is gone.
    drop_drawing(x);
    // One atom can carry either a whole drawing or a file name; only text without markup reaches
    // the search path.
    if (is_markup(text)) {
        x->svg = jsvg_create_from_xmlstring(text);
        if (!x->svg)
            error("could not create svg object from XML string");
    } else {
        x->svg = svg_from_file(text);
    }
    // The "loaded" attribute reads this field by its offset, so it has to be set after each
    // attempt, failed ones included.
    x->loaded = x->svg ? 1 : 0;
    return x->loaded;
}

void companions_initclass()
{
    using vorl::as_method;
    symbol *nobox = _common_symbols->s_nobox;

    vorlclass *pattern = class_new("mgraphics_pattern", as_method(pattern_new), as_method(pattern_free),
                                   sizeof(t_mgraphics_pattern), nullptr, 0);
    add_script_methods(pattern, {{"add_color_stop_rgba", as_method(pattern_add_color_stop_rgba)},
                                 {"get_type", as_method(pattern_get_type)},
                                 {"set_extend", as_method(pattern_set_extend)},
                                 {"get_extend", as_method(pattern_get_extend)},
                                 {"set_matrix", as_method(pattern_set_matrix)},
                                 {"get_matrix", as_method(pattern_get_matrix)},
                                 {"translate", as_method(pattern_translate)},
                                 {"scale", as_method(pattern_scale)},
                                 {"rotate", as_method(pattern_rotate)},
                                 {"identity_matrix", as_method(pattern_identity_matrix)}});
    // Registered apart from the table because add_script_methods gives its entries
    // AT_VARARGS_RESULT, while this method takes no atoms and returns a pointer.
    class_addmethod(pattern, as_method(pattern_get_surface_private), "get_surface_private", AT_DIRECT, 0);
    class_register(nobox, pattern);

    vorlclass *path = class_new("mgraphics_path", as_method(path_new), as_method(path_free), sizeof(t_mgraphics_path),
                                nullptr, 0);
    // The class has no messages: its objects carry a path from "copy_path" to "append_path".
    class_register(nobox, path);

    vorlclass *svg = class_new("mgraphics_svg", as_method(svg_new), as_method(svg_free), sizeof(t_mgraphics_svg),
                               nullptr, AT_VARARGS, 0);
    add_script_methods(svg, {{"setsvg", as_method(svg_setsvg)},
                             {"mapcolor", as_method(svg_mapcolor)},
                             {"mapreset", as_method(svg_mapreset)}});
    class_addattr(svg, static_cast<object *>(attr_offset_new("loaded", _common_symbols->s_long, 0, nullptr, nullptr,
                                                             offsetof(t_mgraphics_svg, loaded))));
    // The value is computed by svg_size_get on reading, and the flags bar setting it from either
    // side, since the size comes from the drawing.
    class_addattr(svg, static_cast<object *>(attr_offset_array_new("size", _common_symbols->s_float64, 2,
                                                                   ATTR_NOSET_USER | ATTR_NOSET_CODE, as_method(svg_size_get),
                                                                   nullptr, 0, 0)));
    class_register(nobox, svg);
    // The method is fetched by name, so "setsvg" must already have been added to the class.
    object_addattr_parse(class_getmethod_object(svg, gensym("setsvg")), "atomex", _common_symbols->s_long, 0, "1");
}

}  // namespace vorl::graphics::mgraphics
