// binop.h: the binary operator box classes ("+", "-", ..., "<<"): the left inlet stores the left
// operand and computes, the right inlet stores the right operand. Each operator has an integer class
// and most a float class too; the box text's first argument picks which one an instance belongs to.
#pragma once

#include "vorl/atom.h"

// Registers every operator's integer class in "box", then offers the float classes there (where
// the names are already taken, so the integer class's constructor keeps making both kinds); once.
void obj2_init();

namespace vorl::objects {

// The "fuzzy" rule shared by the comparing boxes: a number is taken as the epsilon, the symbol
// "epsilon" as 1e-06; anything else (or nothing) is refused with false and changes nothing.
bool fuzzy_epsilon(long ac, const atom *av, double *epsilon);

}  // namespace vorl::objects
