// mgraphics_queries.cpp: the drawing object's queries of its context (current point, matrix, line
// settings, hit tests, extents, fonts and text measures), answered through the returned atom and
// converted back into relative coordinates when those are on.
#include <vector>

#include "graphics/mgraphics/mgraphics_atoms.h"
#include "graphics/mgraphics/mgraphics_methods.h"
#include "graphics/mgraphics/mgraphics_table.h"
#include "kernel/base/method_cast.h"
#include "vorl/jfont.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace vorl::graphics::mgraphics {
namespace {

using script::answer_floats;
using script::answer_symbol;

// A device point back in the object's coordinates.
void point_back(const t_mgraphics *x, double &px, double &py)
{
    // In an area 200 wide and 100 high the aspect is 2, so device (200, 0) comes back as (2, 1)
    // and the middle, (100, 50), as (0, 0).
    if (x->relative_coords)
        relative_of(x).point_back(px, py);
}

long mgraphics_get_current_point(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    // Without a context the device point 0, 0 is still converted, so relative mode answers the top
    // left corner: (-2, 1) in an area of 200 by 100.
    double px = 0, py = 0;
    if (x->jgraphics)
        jgraphics_get_current_point(x->jgraphics, &px, &py);
    point_back(x, px, py);
    answer_floats(rv, {px, py});
    return VORL_ERR_NONE;
}

// "user_to_device" and "device_to_user": the point through the call, and back.
template <void (*Fn)(t_jgraphics *, double *, double *)>
long map_point(t_mgraphics *x, symbol *, long argc, atom *argv, atom *rv)
{
    // Missing coordinates count as 0. Without a context the call is skipped and the conversion
    // below works on these values.
    double px = argc > 0 ? atom_getfloat(argv) : 0.0;
    double py = argc > 1 ? atom_getfloat(argv + 1) : 0.0;
    // Fn writes its result through both pointers. As a template argument it lets two messages
    // share this body while each instance keeps the signature that registration expects.
    if (x->jgraphics)
        Fn(x->jgraphics, &px, &py);
    point_back(x, px, py);
    answer_floats(rv, {px, py});
    return VORL_ERR_NONE;
}

long mgraphics_get_matrix(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    if (!x->jgraphics)
        return VORL_ERR_GENERIC;
    t_jgraphics_matrix m;
    jgraphics_get_matrix(x->jgraphics, &m);
    // Only the translation is a length that needs converting; with a height of 100, an x0 of 25
    // becomes 0.5. The y part keeps its sign, to match Relative::translation and not the flipped
    // offset.
    if (x->relative_coords) {
        m.x0 = relative_of(x).translation_back(m.x0);
        m.y0 = relative_of(x).translation_back(m.y0);
    }
    script::answer_matrix(rv, m);
    return VORL_ERR_NONE;
}

// The name of a line setting; the first for a value outside the names.
long answer_setting(atom *rv, long value, std::initializer_list<const char *> names)
{
    if (!rv)
        return VORL_ERR_GENERIC;
    // begin()[i] does no bounds check of its own, so the range is tested first: with three names,
    // 3 and -1 both use index 0.
    const bool known = value >= 0 && value < static_cast<long>(names.size());
    answer_symbol(rv, gensym(names.begin()[known ? value : 0]));
    return VORL_ERR_NONE;
}

long mgraphics_get_line_cap(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    // The order of the names has to follow the numeric values of the setting. Without a context
    // the value is 0, so the answer is "butt".
    return answer_setting(rv, x->jgraphics ? jgraphics_get_line_cap(x->jgraphics) : 0, {"butt", "round", "square"});
}

long mgraphics_get_line_join(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    // Position stands for value here too, and no context answers "miter".
    return answer_setting(rv, x->jgraphics ? jgraphics_get_line_join(x->jgraphics) : 0, {"miter", "round", "bevel"});
}

long mgraphics_get_line_width(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    // A width has no first name to fall back on, so a missing context is an error, unlike in the
    // cap and join queries.
    if (!x->jgraphics)
        return VORL_ERR_GENERIC;
    if (rv)
        atom_setfloat(rv, jgraphics_get_line_width(x->jgraphics));
    return VORL_ERR_NONE;
}

long mgraphics_in_fill(t_mgraphics *x, symbol *, long argc, atom *argv, atom *rv)
{
    // Both coordinates are required, whereas map_point fills in 0: a hit test on a made-up point
    // would give a plausible but meaningless answer.
    if (argc < 2) {
        error("mgraphics: in_fill needs x and y args");
        return VORL_ERR_GENERIC;
    }
    if (!x->jgraphics)
        return VORL_ERR_GENERIC;
    double px = script::finite_float(argv), py = script::finite_float(argv + 1);
    // The context is asked in device units, so relative input is converted first: (0, 0) becomes
    // (100, 50) in an area of 200 by 100.
    if (x->relative_coords)
        relative_of(x).point(px, py);
    if (rv)
        atom_setlong(rv, jgraphics_in_fill(x->jgraphics, px, py) ? 1 : 0);
    return VORL_ERR_NONE;
}

long mgraphics_fill_extents(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    if (!x->jgraphics)
        return VORL_ERR_GENERIC;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    jgraphics_fill_extents(x->jgraphics, &x1, &y1, &x2, &y2);
    // Each corner is converted as a point, and y changes direction: with a height of 100, y values
    // 25 and 75 become 0.5 and -0.5, so in relative mode y1 is the larger.
    point_back(x, x1, y1);
    point_back(x, x2, y2);
    answer_floats(rv, {x1, y1, x2, y2});
    return VORL_ERR_NONE;
}

long mgraphics_font_extents(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    if (!x->jgraphics)
        return VORL_ERR_GENERIC;
    // Zeroed first, so a field the call does not fill is answered as 0.
    t_jgraphics_font_extents e{};
    jgraphics_font_extents(x->jgraphics, &e);
    answer_floats(rv, {e.ascent, e.descent, e.height});
    return VORL_ERR_NONE;
}

long mgraphics_text_measure(t_mgraphics *x, symbol *, long argc, atom *argv, atom *rv)
{
    if (!x->jgraphics)
        return VORL_ERR_GENERIC;
    // A number has no text, so like a missing atom it is measured as the empty string.
    const char *text = argc > 0 ? script::atom_text(argv) : nullptr;
    double width = 0, height = 0;
    jgraphics_text_measure(x->jgraphics, text ? text : "", &width, &height);
    answer_floats(rv, {width, height});
    return VORL_ERR_NONE;
}

long mgraphics_getfontlist(t_mgraphics *x, symbol *, long, atom *, atom *rv)
{
    // Tested before the list is fetched, as there would be nowhere to put it.
    if (!rv)
        return VORL_ERR_GENERIC;
    long count = 0;
    symbol **names = nullptr;
    if (const long err = jfont_getfontlist(&count, &names))
        return err;
    // Having no fonts is reported but is not a failure, and the returned atom is left as it was.
    // The name array is released on this path too.
    if (count < 1) {
        sysmem_freeptr(names);
        object_error(&x->ob, "no fonts available");
        return VORL_ERR_NONE;
    }
    std::vector<atom> list(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i)
        atom_setsym(&list[static_cast<size_t>(i)], names[i]);
    // The symbol pointers are in list by now, so the array that held them can go; the symbols
    // themselves are not freed.
    sysmem_freeptr(names);
    atom_setobj(rv, atomarray_new(count, list.data()));
    return VORL_ERR_NONE;
}

long mgraphics_select_font_face(t_mgraphics *x, symbol *, long argc, atom *argv, atom *)
{
    if (!x->jgraphics || argc < 1)
        return VORL_ERR_GENERIC;
    long slant = 0, weight = 0;
    // Atoms 1 and 2 may come in either order, so "bold italic" equals "italic bold"; other words
    // change nothing and later atoms are ignored. Comparing pointers works because gensym gives
    // one symbol per name.
    for (long i = 1; i < argc && i < 3; ++i) {
        symbol *style = atom_getsym(argv + i);
        if (style == gensym("italic"))
            slant = 1;
        else if (style == gensym("bold"))
            weight = 1;
    }
    // A family that is not text is passed on as an empty string, so the call does not get a null
    // pointer.
    const char *family = script::atom_text(argv);
    jgraphics_select_font_face(x->jgraphics, family ? family : "", static_cast<t_jgraphics_font_slant>(slant),
                               static_cast<t_jgraphics_font_weight>(weight));
    return VORL_ERR_NONE;
}

}  // namespace

void add_query_methods(vorlclass *c)
{
    using vorl::as_method;
    // add_script_methods registers these with one calling form, so a handler added here must take
    // the object, symbol, count, atoms and returned atom, even when it ignores some.
    script::add_script_methods(c, {
             {"get_current_point", as_method(mgraphics_get_current_point)},
             {"user_to_device", as_method(map_point<jgraphics_user_to_device>)},
             {"device_to_user", as_method(map_point<jgraphics_device_to_user>)},
             {"get_matrix", as_method(mgraphics_get_matrix)},
             {"get_line_cap", as_method(mgraphics_get_line_cap)},
             {"get_line_join", as_method(mgraphics_get_line_join)},
             {"get_line_width", as_method(mgraphics_get_line_width)},
             {"in_fill", as_method(mgraphics_in_fill)},
             {"fill_extents", as_method(mgraphics_fill_extents)},
             {"font_extents", as_method(mgraphics_font_extents)},
             {"text_measure", as_method(mgraphics_text_measure)},
             {"getfontlist", as_method(mgraphics_getfontlist)},
             {"select_font_face", as_method(mgraphics_select_font_face)}});
}

}  // namespace vorl::graphics::mgraphics
