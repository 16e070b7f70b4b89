// parameter_symtab.h: the small numbers by which the object-parameter interface names parameter
// attributes, and their attribute symbols.
#pragma once

#include "vorl/base.h"

extern "C" {
// Makes the two tables, number to symbol and symbol to number, once (later calls do nothing).
void parameter_symtab_init(void);
// The attribute symbol of an info number; the empty symbol for an unassigned number or before the
// tables exist.
symbol *object_parameter_type2symbol(long info);
// The info number of an attribute symbol; -1 for a symbol not in the tables or before they exist.
long object_parameter_symbol2type(symbol *name);
}
