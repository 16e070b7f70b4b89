// atom_arrays.cpp: converting between atom lists and arrays of native values, element by element over
// the shorter of the two.
#include <algorithm>

#include "vorl/atomformat.h"

namespace {

// Zero when either count is below 1 or either list is null, so the loops below touch no null
// pointer; 3 atoms against 5 values give 3.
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
    // The result compares the counts passed in, not n: 5 values for 3 atoms set all 3 and answer
    // -1, while 2 values for 3 atoms leave the last atom as it was and answer 0. A null list
    // converts nothing, and the answer still follows the counts alone.
    return count > ac ? -1 : 0;
}

template <typename T, typename Get>
vorl_err get_array(long ac, const atom *av, long count, T *values, Get &&get)
{
    const long n = converted(ac, av, count, values);
    for (long i = 0; i < n; ++i)
        values[i] = get(av[i]);
    // The test is turned round from set_array because the atoms are the source here: -1 means
    // atoms were left unread, and values past n keep what they held.
    return ac > count ? -1 : 0;
}

// The type is tested first because the value is a union: a long atom's bits must not be taken for
// a pointer.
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
    // Type and value are copied together, so an object atom and its copy hold the same object
    // pointer.
    return set_array(ac, av, count, values, [](atom &a, const atom &v) { a = v; });
}

vorl_err atom_getchar_array(long ac, const atom *av, long count, unsigned char *values)
{
    // The cast keeps the low eight bits without clamping: 300 is stored as 44 and -1 as 255.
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
    // An atom that holds no object still writes its slot, with null, so no old pointer stays
    // behind within the converted range.
    return get_array(ac, av, count, values, object_of);
}
