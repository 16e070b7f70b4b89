// atom_values.h: one-line builders of atoms holding an integer, a float or a symbol, for tests that
// send messages or compare what outlets gave out.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace vorl::test {

inline atom long_atom(int64_t n)
{
    atom a{};
    atom_setlong(&a, n);
    return a;
}

inline atom float_atom(double f)
{
    atom a{};
    atom_setfloat(&a, f);
    return a;
}

inline atom sym_atom(const char *text)
{
    atom a{};
    atom_setsym(&a, gensym(text));
    return a;
}

}  // namespace vorl::test
