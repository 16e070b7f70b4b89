// atom.cpp: setting and reading atoms, with the conversions between their number types and the
// reading of numbers from a symbol's text; copying runs of atoms (also between overlapping parts of one
// array); equality; and conversion between atom lists and arrays of native values.
#include <algorithm>
#include <cmath>

#include "kernel/atoms/atom_internal.h"
#include "kernel/atoms/atom_number.h"
#include "kernel/post/post.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Setting and reading atoms, with the conversions between their number types and the
// reading of numbers from a symbol's text.
namespace {

long symbol_long(const symbol *s)
{
    // A null symbol skips the scan and gives 0 silently; text that does not scan as a number also
    // gives 0, but with a warning.
    long value = 0;
    if (s && !vorl::scan_long(s->name, value)) {
        warn("%s: bad number", s->name);
        return 0;
    }
    return value;
}

double symbol_float(const symbol *s)
{
    // The text is scanned in single precision and widened afterwards, so the symbol "0.1" reads as
    // about 0.100000001 even through the double getters.
    float value = 0.0f;
    if (s && !vorl::scan_float(s->name, value)) {
        warn("%s: bad number", s->name);
        return 0.0;
    }
    return value;
}

// The argument getters' shared check: the atom at the index, or null when there is none.
const atom *argument(const void *target, long idx, long ac, const atom *av)
{
    // Valid indices run from 0 to ac - 1. The getters return before writing when this fails, so a
    // caller can load a default into its variable first.
    if (!target || !av || idx < 0 || idx >= ac)
        return nullptr;
    return av + idx;
}

}  // namespace

vorl_err atom_setlong(atom *a, long value)
{
    if (!a)
        return VORL_ERR_INVALID_PTR;
    a->type = AT_LONG;
    a->value.longval = value;
    return VORL_ERR_NONE;
}

vorl_err atom_setfloat(atom *a, double value)
{
    if (!a)
        return VORL_ERR_INVALID_PTR;
    a->type = AT_FLOAT;
    a->value.floatval = value;
    return VORL_ERR_NONE;
}

vorl_err atom_setsym(atom *a, symbol *s)
{
    if (!a)
        return VORL_ERR_INVALID_PTR;
    a->type = AT_SYMBOL;
    a->value.sym = s;
    return VORL_ERR_NONE;
}

vorl_err atom_setobj(atom *a, void *o)
{
    if (!a)
        return VORL_ERR_INVALID_PTR;
    a->type = AT_OBJECT;
    // Only the pointer is stored; the atom takes no hold on the object, which has to outlive the
    // atom's use.
    a->value.obj = static_cast<object *>(o);
    return VORL_ERR_NONE;
}

long atom_gettype(const atom *a) { return a ? a->type : long{AT_NONE}; }

// The caller must pass an atom, as null is not checked here. Symbols give 0 without being scanned;
// atom_getlong handles both cases before coming here.
long atom_toint(const atom *a)
{
    switch (a->type) {
    case AT_LONG: return a->value.longval;
    case AT_FLOAT: return vorl::truncate_to_long(a->value.floatval);
    default: return 0;
    }
}

double atom_tofloat(const atom *a)
{
    switch (a->type) {
    // Longs beyond 2^53 may be rounded, since a double cannot hold each of them: 9007199254740993
    // becomes 9007199254740992.
    case AT_LONG: return static_cast<double>(a->value.longval);
    case AT_FLOAT: return a->value.floatval;
    default: return 0.0;
    }
}

long atom_getlong(const atom *a)
{
    if (!a)
        return 0;
    return a->type == AT_SYMBOL ? symbol_long(a->value.sym) : atom_toint(a);
}

double atom_getfloat(const atom *a)
{
    if (!a)
        return 0.0;
    return a->type == AT_SYMBOL ? symbol_float(a->value.sym) : atom_tofloat(a);
}

symbol *atom_getsym(const atom *a)
{
    if (a && a->type == AT_SYMBOL && a->value.sym)
        return a->value.sym;
    // Reached for null, for other types and for a symbol atom whose pointer is null. A string
    // object gives its text as a symbol, and the rest give ps_.
    return atomisstring(a) ? vorl::string_textsym(a->value.obj) : ps_;
}

void *atom_getobj(const atom *a) { return a && a->type == AT_OBJECT ? a->value.obj : nullptr; }

// Longs are taken as already on the 0 to 255 scale and floats as 0 to 1, so long 1 stays 1 while
// float 1.0 becomes 255, and 0.5 becomes 127. Symbols give 0 without being scanned.
long atom_getcharfix(const atom *a)
{
    if (!a)
        return 0;
    long value = 0;
    if (a->type == AT_LONG)
        value = a->value.longval;
    else if (a->type == AT_FLOAT)
        value = vorl::truncate_to_long(a->value.floatval * 255.0);
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

vorl_err atom_arg_getlong(long *c, long idx, long ac, const atom *av)
{
    const atom *a = argument(c, idx, ac, av);
    if (!a)
        return VORL_ERR_GENERIC;
    *c = atom_getlong(a);
    return VORL_ERR_NONE;
}

vorl_err atom_arg_getfloat(float *c, long idx, long ac, const atom *av)
{
    const atom *a = argument(c, idx, ac, av);
    if (!a)
        return VORL_ERR_GENERIC;
    *c = static_cast<float>(atom_getfloat(a));
    return VORL_ERR_NONE;
}

vorl_err atom_arg_getdouble(double *c, long idx, long ac, const atom *av)
{
    const atom *a = argument(c, idx, ac, av);
    if (!a)
        return VORL_ERR_GENERIC;
    *c = atom_getfloat(a);
    return VORL_ERR_NONE;
}

// Success means only that the index exists: an atom that holds a number still succeeds and gives
// ps_.
vorl_err atom_arg_getsym(symbol **c, long idx, long ac, const atom *av)
{
    const atom *a = argument(c, idx, ac, av);
    if (!a)
        return VORL_ERR_GENERIC;
    *c = atom_getsym(a);
    return VORL_ERR_NONE;
}

// Copying runs of atoms, also between overlapping parts of one array.
void atom_copy(long ac, const atom *src, atom *dst)
{
    // The sign is checked before the cast, as a negative count turned into size_t would become a
    // huge length.
    if (ac > 0 && src && dst)
        sysmem_copyptr(src, dst, static_cast<size_t>(ac) * sizeof(atom));
}

// Equality of atoms and the tests for atoms that hold string or dictionary objects.
namespace {

// A long matches a float that truncates to it with a fraction (of the magnitude) below 0.001.
bool long_matches_float(long l, double f)
{
    constexpr double limit = 9223372036854775808.0;  // 2^63: floats inside truncate exactly into a long
    // The range is checked before the cast because converting a float outside long's range is
    // undefined. Written as a negated condition, the test also turns away NaN, which fails both
    // comparisons.
    if (!(f >= -limit && f < limit) || static_cast<long>(f) != l)
        return false;
    // The fraction is taken from the magnitude so that both signs behave alike: 5 matches 5.0005
    // and -5 matches -5.0005. The tolerance reaches only away from zero, so 5 does not match
    // 4.9999, which truncates to 4.
    const double magnitude = std::fabs(f);
    return magnitude - std::floor(magnitude) < 0.001;
}

long holds_class(const atom *a, symbol *name)
{
    if (!a || a->type != AT_OBJECT || !a->value.obj)
        return 0;
    return object_classname(a->value.obj) == name;  // a bad object is named by the empty symbol
}

}  // namespace

// Two floats must be exactly equal, while a long and a float are compared with a tolerance.
// Equality therefore does not carry over: long 5 equals both 5.0 and 5.0005, which differ from
// each other. Object atoms are never equal here, even when they hold the same object.
long atom_equal(const atom *a, const atom *b)
{
    if (!a || !b)
        return 0;
    if (a->type == AT_LONG && b->type == AT_LONG)
        return a->value.longval == b->value.longval;
    if (a->type == AT_LONG && b->type == AT_FLOAT)
        return long_matches_float(a->value.longval, b->value.floatval);
    if (a->type == AT_FLOAT && b->type == AT_LONG)
        return long_matches_float(b->value.longval, a->value.floatval);
    if (a->type == AT_FLOAT && b->type == AT_FLOAT)
        return a->value.floatval == b->value.floatval;
    return a->type == AT_SYMBOL && b->type == AT_SYMBOL && a->value.sym == b->value.sym;
}

long atomisstring(const atom *a)
{
    // The name is looked up on the first call and kept, so later tests cost only a pointer
    // comparison.
    static symbol *const string_name = gensym("string");
    return holds_class(a, string_name);
}

long atomisdictionary(const atom *a)
{
    static symbol *const dictionary_name = gensym("dictionary");
    return holds_class(a, dictionary_name);
}

// Converting between atom lists and arrays of native values, element by element over
// the shorter of the two.
namespace {

// The number of elements both sides can take, or 0 when either side is null or has no positive
// length, so the loops below need no checks of their own.
long converted(long ac, const void *av, long count, const void *values)
{
    return ac > 0 && count > 0 && av && values ? std::min(ac, count) : 0;
}

template <typename T, typename Set>
vorl_err set_array(long ac, atom *av, long count, const T *values, Set &&set)
{
    const long n = converted(ac, av, count, values);
    for (long i = 0; i < n; ++i)
        set(av[i], values[i]);
    // The values that fit are written even when -1 is returned: three values into two atoms set
    // both atoms and report the third as left over. Atoms beyond count are not touched.
    return count > ac ? -1 : 0;
}

template <typename T, typename Get>
vorl_err get_array(long ac, const atom *av, long count, T *values, Get &&get)
{
    const long n = converted(ac, av, count, values);
    for (long i = 0; i < n; ++i)
        values[i] = get(av[i]);
    // The error goes the other way from set_array: it tells that atoms were left unread. Having
    // fewer atoms than values returns 0 and leaves the remaining values as they were.
    return ac > count ? -1 : 0;
}

void *object_of(const atom &a) { return a.type == AT_OBJECT ? a.value.obj : nullptr; }

}  // namespace

vorl_err atom_setchar_array(long ac, atom *av, long count, const unsigned char *values)
{
    return set_array(ac, av, count, values, [](atom &a, unsigned char v) { atom_setlong(&a, v); });
}
vorl_err atom_setlong_array(long ac, atom *av, long count, const long *values)
{
    return set_array(ac, av, count, values, [](atom &a, long v) { atom_setlong(&a, v); });
}
vorl_err atom_setfloat_array(long ac, atom *av, long count, const float *values)
{
    return set_array(ac, av, count, values, [](atom &a, float v) { atom_setfloat(&a, v); });
}
vorl_err atom_setdouble_array(long ac, atom *av, long count, const double *values)
{
    return set_array(ac, av, count, values, [](atom &a, double v) { atom_setfloat(&a, v); });
}
vorl_err atom_setsym_array(long ac, atom *av, long count, symbol *const *values)
{
    return set_array(ac, av, count, values, [](atom &a, symbol *v) { atom_setsym(&a, v); });
}
vorl_err atom_setobj_array(long ac, atom *av, long count, void *const *values)
{
    return set_array(ac, av, count, values, [](atom &a, void *v) { atom_setobj(&a, v); });
}
vorl_err atom_setatom_array(long ac, atom *av, long count, const atom *values)
{
    // The whole atom is assigned, so its type comes along and nothing is converted.
    return set_array(ac, av, count, values, [](atom &a, const atom &v) { a = v; });
}

vorl_err atom_getchar_array(long ac, const atom *av, long count, unsigned char *values)
{
    // The cast keeps the low eight bits, so 300 becomes 44 and -1 becomes 255, where
    // atom_getcharfix would limit them to 255 and 0.
    return get_array(ac, av, count, values, [](const atom &a) { return static_cast<unsigned char>(atom_getlong(&a)); });
}
vorl_err atom_getlong_array(long ac, const atom *av, long count, long *values)
{
    return get_array(ac, av, count, values, [](const atom &a) { return atom_getlong(&a); });
}
vorl_err atom_getfloat_array(long ac, const atom *av, long count, float *values)
{
    return get_array(ac, av, count, values, [](const atom &a) { return static_cast<float>(atom_getfloat(&a)); });
}
vorl_err atom_getdouble_array(long ac, const atom *av, long count, double *values)
{
    return get_array(ac, av, count, values, [](const atom &a) { return atom_getfloat(&a); });
}
vorl_err atom_getsym_array(long ac, const atom *av, long count, symbol **values)
{
    return get_array(ac, av, count, values, [](const atom &a) { return atom_getsym(&a); });
}
vorl_err atom_getatom_array(long ac, const atom *av, long count, atom *values)
{
    return get_array(ac, av, count, values, [](const atom &a) { return a; });
}
vorl_err atom_getobj_array(long ac, const atom *av, long count, void **values)
{
    // An atom that holds no object puts null in its place and does not affect the returned error.
    return get_array(ac, av, count, values, object_of);
}
