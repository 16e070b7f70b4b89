// atom_compare.cpp: equality of atoms and the tests for atoms that hold string or dictionary objects.
#include <cmath>

#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// A long matches a float that truncates to it with a fraction (of the magnitude) below 0.001.
bool long_matches_float(long l, double f)
{
    constexpr double limit = 9223372036854775808.0;  // 2^63: floats inside truncate exactly into a long
    if (!(f >= -limit && f < limit) || static_cast<long>(f) != l)
        return false;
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
    static symbol *const string_name = gensym("string");
    return holds_class(a, string_name);
}

long atomisdictionary(const atom *a)
{
    static symbol *const dictionary_name = gensym("dictionary");
    return holds_class(a, dictionary_name);
}
