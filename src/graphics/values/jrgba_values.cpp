// jrgba_values.cpp: colours, rectangles and points as float atoms and dictionary entries, and the
// accessors that colour attributes install to keep a t_jrgba inside their object.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "graphics/interface/interface_themes.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"

namespace {

void set_floats(atom *argv, const double *values, long count)
{
    for (long i = 0; i < count; ++i)
        atom_setfloat(argv + i, values[i]);
}

// The first count atoms as doubles; atoms that are missing keep what values held.
void read_floats(long argc, const atom *argv, double *values, long count)
{
    // A zero or negative argc reads nothing, so argv may be null in that case.
    for (long i = 0; i < std::min(argc, count); ++i)
        values[i] = atom_getfloat(argv + i);
}

t_jrgba completed_colour(long argc, const atom *argv)
{
    // The starting values are opaque black, so a list may stop early: 0.2 0.4 becomes 0.2 0.4 0 1,
    // and an empty list is opaque black.
    std::array<double, 4> v{0.0, 0.0, 0.0, 1.0};
    read_floats(argc, argv, v.data(), 4);
    return {v[0], v[1], v[2], v[3]};
}

vorl_err append_floats(_dictionary *d, symbol *key, const double *values, long count)
{
    // There is room for four atoms, so count must not go above 4; the callers here pass 4 for
    // colours and rectangles and 2 for points.
    std::array<atom, 4> atoms{};
    set_floats(atoms.data(), values, count);
    return dictionary_appendatoms(d, key, count, atoms.data());
}

// The entry's first count atoms into values; the dictionary's error for a missing key, -1 for an entry
// with fewer atoms.
vorl_err get_floats(_dictionary *d, symbol *key, double *values, long count)
{
    long argc = 0;
    atom *argv = nullptr;
    if (const vorl_err err = dictionary_getatoms(d, key, &argc, &argv))
        return err;
    // Too few atoms is an error and leaves values untouched, while atoms beyond count are ignored.
    if (argc < count)
        return VORL_ERR_GENERIC;
    read_floats(argc, argv, values, count);
    return VORL_ERR_NONE;
}

// Where the attribute keeps its colour inside x; null when it reports no offset.
t_jrgba *colour_slot(object *x, object *attr)
{
    if (!x || !attr)
        return nullptr;
    // The method's pointer-sized result carries a byte offset, not an address, which is why x is
    // stepped as a char pointer below. Zero or less counts as no offset.
    const auto offset = reinterpret_cast<std::ptrdiff_t>(object_method(attr, _common_symbols->s_getoffset));
    if (offset <= 0)
        return nullptr;
    return reinterpret_cast<t_jrgba *>(reinterpret_cast<char *>(x) + offset);
}

// The name the attribute-attribute holds, when it holds one.
symbol *attr_attr_symbol(object *attr, symbol *name)
{
    return object_attr_get(attr, name) ? object_attr_getsym(attr, name) : nullptr;
}

}  // namespace

void jrgba_to_atoms(const t_jrgba *c, atom *argv)
{
    if (!c || !argv)
        return;
    const std::array<double, 4> v{c->red, c->green, c->blue, c->alpha};
    set_floats(argv, v.data(), 4);
}

void jrgbatoatoms(const t_jrgba *c, atom *argv) { jrgba_to_atoms(c, argv); }

// The strict form: fewer than three atoms are refused and the colour is left alone, and a missing
// alpha becomes 1. atomstojrgba accepts a list of any length instead.
long atoms_to_jrgba(long argc, const atom *argv, t_jrgba *c)
{
    if (argc < 3 || !argv || !c)
        return VORL_ERR_GENERIC;
    *c = completed_colour(argc, argv);
    return VORL_ERR_NONE;
}

void atomstojrgba(long argc, const atom *argv, t_jrgba *c)
{
    // A null argv is treated as an empty list, which stores opaque black.
    if (c)
        *c = completed_colour(argv ? argc : 0, argv);
}

void jrgba_set(t_jrgba *c, double red, double green, double blue, double alpha)
{
    if (c)
        *c = {red, green, blue, alpha};
}

void jrgba_copy(t_jrgba *dst, const t_jrgba *src)
{
    if (dst && src)
        *dst = *src;
}

// Answers 1 for equal and 0 for different, the opposite of strcmp. The parts must match exactly,
// and a null on either side gives 0, even when both are null.
long jrgba_compare(const t_jrgba *a, const t_jrgba *b)
{
    if (!a || !b)
        return 0;
    return a->red == b->red && a->green == b->green && a->blue == b->blue && a->alpha == b->alpha;
}

vorl_err dictionary_appendjrgba(_dictionary *d, symbol *key, const t_jrgba *c)
{
    if (!c)
        return VORL_ERR_GENERIC;
    const std::array<double, 4> v{c->red, c->green, c->blue, c->alpha};
    return append_floats(d, key, v.data(), 4);
}

vorl_err dictionary_getdefjrgba(_dictionary *d, symbol *key, t_jrgba *out, const t_jrgba *def)
{
    long argc = 0;
    atom *argv = nullptr;
    const vorl_err err = dictionary_getatoms(d, key, &argc, &argv);
    // The default is written and the error is still returned, so a caller can use the colour
    // without checking, or check to learn that the entry was missing.
    if (err) {
        if (out && def)
            *out = *def;
        return err;
    }
    atomstojrgba(argc, argv, out);
    return VORL_ERR_NONE;
}

vorl_err dictionary_appendtrect(_dictionary *d, symbol *key, const t_rect *r)
{
    if (!r)
        return VORL_ERR_GENERIC;
    const std::array<double, 4> v{r->x, r->y, r->width, r->height};
    return append_floats(d, key, v.data(), 4);
}

vorl_err dictionary_gettrect(_dictionary *d, symbol *key, t_rect *r)
{
    std::array<double, 4> v{};
    const vorl_err err = get_floats(d, key, v.data(), 4);
    // The rectangle is written only once four numbers have been read, so a failed call leaves the
    // caller's value in place.
    if (!err && r)
        *r = {v[0], v[1], v[2], v[3]};
    return err;
}

vorl_err dictionary_appendtpt(_dictionary *d, symbol *key, const t_pt *pt)
{
    if (!pt)
        return VORL_ERR_GENERIC;
    const std::array<double, 2> v{pt->x, pt->y};
    return append_floats(d, key, v.data(), 2);
}

vorl_err dictionary_gettpt(_dictionary *d, symbol *key, t_pt *pt)
{
    std::array<double, 2> v{};
    // An entry with a single coordinate is an error, so fillspec_fromdictionary falls back to the
    // angle for it.
    const vorl_err err = get_floats(d, key, v.data(), 2);
    if (!err && pt)
        *pt = {v[0], v[1]};
    return err;
}

long jgraphics_attr_setrgba(object *x, object *attr, long argc, atom *argv)
{
    // A theme colour's name is the dynamic colours' to take, which the preferences keep above this layer.
    if (x && attr) {
        auto *name = static_cast<symbol *>(object_method(attr, _common_symbols->s_getname));
        if (interface_object_attr_dynamiccolor_setsym_setup(x, name, argv ? argc : 0, argv))
            return VORL_ERR_NONE;
        symbol *alias = attr_attr_symbol(attr, _common_symbols->s_alias);
        // The alias takes the colour only when x has that attribute and the attribute itself
        // carries a style; otherwise the colour is stored in this attribute's own slot.
        if (void *aliased = alias ? object_attr_get(x, alias) : nullptr;
            aliased && object_attr_get(aliased, _common_symbols->s_style))
            return object_attr_setvalueof(x, alias, argc, argv);
    }
    // An attribute without an offset stores nothing, yet the call still reports success. An empty
    // list sets opaque black.
    if (t_jrgba *slot = colour_slot(x, attr))
        *slot = completed_colour(argv ? argc : 0, argv);
    return VORL_ERR_NONE;
}

long jgraphics_attr_getrgba(object *x, object *attr, long *argc, atom **argv)
{
    const t_jrgba *slot = colour_slot(x, attr);
    if (!slot)
        return VORL_ERR_GENERIC;
    char alloc = 0;
    // Room for four atoms must be secured before the colour is written, as jrgba_to_atoms fills
    // four without checking.
    if (const vorl_err err = atom_alloc_array(4, argc, argv, &alloc))
        return err;
    jrgba_to_atoms(slot, *argv);
    *argc = 4;
    return VORL_ERR_NONE;
}

long jgraphics_attr_setrgb_alias(object *x, object *attr, long argc, atom *argv)
{
    // The channels arrive as 0 to 255 and leave as 0 to 1: 255 128 0 becomes 1, about 0.502, and
    // 0. Alpha starts at 255 and only three atoms are read, so the result is opaque even if a
    // fourth atom is passed. Missing channels are 0.
    std::array<double, 4> v{0.0, 0.0, 0.0, 255.0};
    read_floats(argv ? argc : 0, argv, v.data(), 3);
    std::array<atom, 4> colour{};
    for (long i = 0; i < 4; ++i)
        atom_setfloat(&colour[i], std::clamp(v[i] / 255.0, 0.0, 1.0));
    static symbol *const stylealias = gensym("stylealias");
    static symbol *const attrname = gensym("attrname");
    symbol *alias = attr ? attr_attr_symbol(attr, stylealias) : nullptr;
    // A usable alias receives the converted colour in place of this attribute. Otherwise it goes
    // on to jgraphics_attr_setrgba, which tries its own redirections before the slot.
    if (alias && alias != _common_symbols->s_empty && alias != attrname)
        return object_attr_setvalueof(x, alias, 4, colour.data());
    return jgraphics_attr_setrgba(x, attr, 4, colour.data());
}

void object_attr_setjrgba(object *x, symbol *attrname, const t_jrgba *c)
{
    if (!c)
        return;
    std::array<double, 4> v{c->red, c->green, c->blue, c->alpha};
    object_attr_setdouble_array(x, attrname, 4, v.data());
}
