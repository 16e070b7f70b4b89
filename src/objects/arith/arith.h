// arith.h: the arithmetic boxes. The binary operators ("+", "-", ..., "<<"): the left inlet stores the
// left operand and computes, the right inlet stores the right operand; each operator has an integer
// class and most a float class too, and the box text's first argument picks which one an instance
// belongs to. "abs": the absolute value of what arrives, as an int or, when made with a float argument,
// as a float. "accum": a value set and output by the left inlet, added to by the middle inlet and
// multiplied by the right one.
#pragma once

#include "vorl/atom.h"

// Registers every operator's integer class in "box", then offers the float classes there (where
// the names are already taken, so the integer class's constructor keeps making both kinds); once.
void obj2_init();
// Registers the class "abs" in "box", once.
void absval_initclass();
// Registers the class "accum" in "box", once.
void accum_initclass();

namespace vorl::objects {

// The "fuzzy" rule shared by the comparing boxes: a number is taken as the epsilon, the symbol
// "epsilon" as 1e-06; anything else (or nothing) is refused with false and changes nothing.
bool fuzzy_epsilon(long ac, const atom *av, double *epsilon);

}  // namespace vorl::objects
