// object_attr_typed.cpp: typed access to attribute values: the first value as a number, symbol,
// character or object, and arrays of them, converted from and to atoms on the way.
#include <algorithm>
#include <array>

#include "kernel/attr/attr_internal.h"
#include "vorl/sysmem.h"

namespace {

// The first value in an atom of the caller's; false when there is none.
bool first_value(void *x, symbol *name, atom *out)
{
    if (!x || !name)
        return false;
    // A count of 1 and a pointer to out offer the caller's atom as the buffer. Afterwards only out
    // is read, never av, so the value has to land in that atom, and there is no block to free.
    long ac = 1;
    atom *av = out;
    return object_attr_getvalueof_imp(x, name, &ac, &av, 0) == 0 && ac > 0;
}

// An object atom counts as 0 here and in float_of instead of being handed to the atom conversion.
long long_of(const atom &a) { return a.type == AT_OBJECT ? 0 : atom_getlong(&a); }
double float_of(const atom &a) { return a.type == AT_OBJECT ? 0.0 : atom_getfloat(&a); }
// Keeps the low eight bits: 300 becomes 44 and -56 becomes 200.
unsigned char char_of(const atom &a) { return static_cast<unsigned char>(long_of(a)); }
symbol *sym_of(const atom &a) { return atom_getsym(&a); }

long set_one(void *x, symbol *name, const atom &a)
{
    if (!x || !name)
        return VORL_ERR_GENERIC;
    // The setter takes a pointer to a non-const atom, so it gets a copy and the caller's atom
    // stays as it was.
    atom value = a;
    return object_attr_setvalueof_imp(x, name, 1, &value, 0);
}

// Reads all values and converts the first max of them: the number of values held.
template <class T, class Convert>
long get_array(void *x, symbol *name, long max, T *values, Convert convert)
{
    if (!x || !name || !values)
        return 0;
    // Zero and null ask the getter for a block of its own, which is freed below once the values
    // are converted.
    long ac = 0;
    atom *av = nullptr;
    // The error code is not passed on: for an attribute that is not found, ac stays 0 and the
    // caller gets 0 values.
    object_attr_getvalueof_imp(x, name, &ac, &av, 0);
    // With 10 values held and max 4, four are written and 10 is returned, so a caller must not
    // read past the smaller of the two. Elements beyond the values held keep their old contents,
    // and a max of zero or less writes nothing.
    for (long i = 0; i < std::min(ac, max); ++i)
        values[i] = static_cast<T>(convert(av[i]));
    sysmem_freeptr(av);
    return ac;
}

// Sets the values as atoms; at most ATTR_FILTER_MAX_ATOMS fit.
template <class T, class Make>
long set_array(void *x, symbol *name, long count, const T *values, Make make)
{
    if (!x || !name || !values)
        return VORL_ERR_GENERIC;
    std::array<atom, ATTR_FILTER_MAX_ATOMS> atoms{};
    // A larger count is cut to the array's size without an error, and a negative one becomes 0, in
    // which case the setter is still called, with no atoms.
    const long n = std::clamp(count, 0L, static_cast<long>(atoms.size()));
    for (long i = 0; i < n; ++i)
        make(&atoms[i], values[i]);
    return object_attr_setvalueof_imp(x, name, n, atoms.data(), 0);
}

void make_long(atom *a, long v) { atom_setlong(a, v); }
void make_float(atom *a, double v) { atom_setfloat(a, v); }
void make_sym(atom *a, symbol *v) { atom_setsym(a, v); }

}  // namespace

// A result of 0 can be a stored 0, an object value, a missing attribute or a failed read; the
// caller cannot tell them apart.
long object_attr_getlong(void *x, symbol *name)
{
    atom a{};
    return first_value(x, name, &a) ? long_of(a) : 0;
}

double object_attr_getfloat(void *x, symbol *name)
{
    atom a{};
    return first_value(x, name, &a) ? float_of(a) : 0.0;
}

symbol *object_attr_getsym(void *x, symbol *name)
{
    atom a{};
    return first_value(x, name, &a) ? sym_of(a) : nullptr;
}

unsigned char object_attr_getchar(void *x, symbol *name)
{
    atom a{};
    return first_value(x, name, &a) ? char_of(a) : 0;
}

object *object_attr_getobj(void *x, symbol *name)
{
    atom a{};
    // The type is tested before the union is read, since a number or symbol in it would otherwise
    // be taken for an object pointer.
    return first_value(x, name, &a) && a.type == AT_OBJECT ? a.value.obj : nullptr;
}

long object_attr_setlong(void *x, symbol *name, long value)
{
    atom a{};
    atom_setlong(&a, value);
    return set_one(x, name, a);
}

long object_attr_setfloat(void *x, symbol *name, double value)
{
    atom a{};
    atom_setfloat(&a, value);
    return set_one(x, name, a);
}

long object_attr_setsym(void *x, symbol *name, symbol *value)
{
    atom a{};
    atom_setsym(&a, value);
    return set_one(x, name, a);
}

long object_attr_setchar(void *x, symbol *name, unsigned char value)
{
    atom a{};
    // Values above 127 go in as negative numbers: 200 is passed as -56, which char_of turns back
    // into 200.
    atom_setlong(&a, static_cast<signed char>(value));
    return set_one(x, name, a);
}

long object_attr_setobj(void *x, symbol *name, object *value)
{
    atom a{};
    atom_setobj(&a, value);
    return set_one(x, name, a);
}

long object_attr_getlong_array(void *x, symbol *name, long max, long *values)
{
    return get_array(x, name, max, values, long_of);
}

long object_attr_getchar_array(void *x, symbol *name, long max, unsigned char *values)
{
    return get_array(x, name, max, values, char_of);
}

long object_attr_getfloat_array(void *x, symbol *name, long max, float *values)
{
    // float_of gives a double, which get_array narrows to float for each element;
    // object_attr_getdouble_array keeps the full precision.
    return get_array(x, name, max, values, float_of);
}

long object_attr_getdouble_array(void *x, symbol *name, long max, double *values)
{
    return get_array(x, name, max, values, float_of);
}

long object_attr_getsym_array(void *x, symbol *name, long max, symbol **values)
{
    return get_array(x, name, max, values, sym_of);
}

long object_attr_setlong_array(void *x, symbol *name, long count, long *values)
{
    return set_array(x, name, count, values, make_long);
}

long object_attr_setchar_array(void *x, symbol *name, long count, unsigned char *values)
{
    // The value is passed unsigned, so 200 reaches the setter as 200, where object_attr_setchar
    // passes -56.
    return set_array(x, name, count, values, [](atom *a, unsigned char v) { atom_setlong(a, v); });
}

long object_attr_setfloat_array(void *x, symbol *name, long count, float *values)
{
    return set_array(x, name, count, values, [](atom *a, float v) { atom_setfloat(a, v); });
}

long object_attr_setdouble_array(void *x, symbol *name, long count, double *values)
{
    return set_array(x, name, count, values, make_float);
}

long object_attr_setsym_array(void *x, symbol *name, long count, symbol **values)
{
    return set_array(x, name, count, values, make_sym);
}
