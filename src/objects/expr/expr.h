// expr.h: the "expr" box, which evaluates the expression of its arguments each time its left inlet
// gets a message and sends the result.
#pragma once

// Registers the class "expr".
void expr_initclass();
