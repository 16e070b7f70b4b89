// array_fillmode.cpp: the fill modes shared by "array.fill" and "array.expr".
#include "objects/array/array_fillmode.h"

#include "kernel/atoms/atom_number.h"
#include "objects/array/array_ops.h"

namespace vorl::arrayobj {

namespace {

// The numeric value of an element; anything else counts as 0.
double number(const atom &a)
{
    return a.type == AT_LONG || a.type == AT_FLOAT ? atom_getfloat(&a) : 0.0;
}

atom made(double value, bool integer)
{
    atom a;
    if (integer)
        atom_setlong(&a, truncate_to_long(value));
    else
        atom_setfloat(&a, value);
    return a;
}

}  // namespace

object *add_fillmode_attr(vorlclass *c, const char *name, long offset)
{
    return add_enum_attr(c, name, offset, "Fill Mode",
                         "Repeat \"Repeat Last\" \"Repeat Zero\" \"Interpolate (Linear)\"");
}

atom repeated_element(const atom *source, long count, long i, long mode)
{
    atom zero;
    atom_setlong(&zero, 0);
    if (count <= 0)
        return zero;
    switch (mode) {
    case fill_repeat: return source[i % count];
    case fill_repeat_last: return source[count - 1];
    default: return zero;
    }
}

atom interpolated_element(const atom *source, long count, long n, long i, bool integer)
{
    if (count <= 0)
        return made(0.0, integer);
    long q = 0;
    long r = 0;
    if (n >= 2) {
        // Array lengths stay far below 2^31, so the products fit a long.
        q = i * (count - 1) / (n - 1);
        r = i * (count - 1) % (n - 1);
    }
    if (r != 0) {
        const double t = static_cast<double>(r) / static_cast<double>(n - 1);
        return made(number(source[q]) * (1.0 - t) + number(source[q + 1]) * t, integer);
    }
    const atom &met = source[q];
    if (met.type == (integer ? AT_LONG : AT_FLOAT))
        return met;
    return made(number(met), integer);
}

}  // namespace vorl::arrayobj
