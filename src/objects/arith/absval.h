// absval.h: the "abs" box class: the absolute value of what arrives, as an int or, when made with a
// float argument, as a float.
#pragma once

// Registers the class "abs" in "box", once.
void absval_initclass();
