// print.h: the "print" box, which writes every message it gets as one console line under a label of
// its own (one label per inlet), and the name a console line shows for the object that posted it.
#pragma once

#include "vorl/object.h"
#include "vorl/symbol.h"

// Registers the "print" box and its label class "printobj".
void print_initclass();

namespace vorl::objects {

// The name a console line shows for its source: the object's answer to "postname" when that is not
// empty (a print box's label), else its box class name; the empty symbol for no or an invalid object.
symbol *post_source_name(object *x);

}  // namespace vorl::objects
