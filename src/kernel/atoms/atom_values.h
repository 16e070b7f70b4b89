// atom_values.h: one atom made from one value, for code that builds argument lists atom by atom.
#pragma once

#include "vorl/atom.h"

namespace vorl {

inline atom long_atom(long n)
{
    atom a;
    atom_setlong(&a, n);
    return a;
}

inline atom float_atom(double f)
{
    atom a;
    atom_setfloat(&a, f);
    return a;
}

inline atom sym_atom(symbol *s)
{
    atom a;
    atom_setsym(&a, s);
    return a;
}

inline atom obj_atom(void *o)
{
    atom a;
    atom_setobj(&a, o);
    return a;
}

}  // namespace vorl
