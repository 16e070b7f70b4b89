// atom_internal.h: the kernel's own atom calls, which skip the null checks of the exported getters.
#pragma once

#include "kernel/atoms/atom_strings.h"
#include "vorl/atom.h"

// The number in a long or float atom (floats truncated toward zero); 0 for any other type. The atom
// must exist.
long atom_toint(const atom *a);
double atom_tofloat(const atom *a);


namespace vorl {

// A new block of count atoms, all AT_NONE; null for a count below 1 or when no block can be had.
atom *new_atoms(long count);

// The symbol of a "string" object's text, which the object gives (under its own lock) when asked
// "getptr"; the empty symbol when it has none.
symbol *string_textsym(object *x);

}  // namespace vorl
