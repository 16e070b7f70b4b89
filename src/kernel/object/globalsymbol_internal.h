// globalsymbol_internal.h: the start-up of global symbols and weak pointers, which the kernel's
// initialisation runs in its own steps, and the global-symbol records the kernel makes itself.
#pragma once

#include "vorl/object.h"

// Makes the class "globalsymbol", the table of global symbols, its lock and the notification
// symbols; later calls do nothing.
void globalsymbol_initclass();
// Makes and registers the class "weakptr"; later calls do nothing.
void weakptr_initclass();

// The record of one (name, kind) pair: registered in "nobox" under a unique name, so that referrers
// can attach to it, and kept in the table under "name_kind".
struct globalsymbol;
// A new record bound to thing (null for none) with no references, registered and kept in the table
// (replacing any record of its key there); null when it cannot be made.
globalsymbol *globalsymbol_new(symbol *name, symbol *kind, object *thing);
// The class's free function: takes the record out of the table when it is the one kept there.
void globalsymbol_free(globalsymbol *x);
symbol *globalsymbol_getname(globalsymbol *x);
