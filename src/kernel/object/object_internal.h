// object_internal.h: what the kernel's other object parts share with allocation and freeing: the
// pending class of superclass construction, and the box and patcher an object was made in.
#pragma once

#include "kernel/base/object_valid.h"
#include "kernel/object/overridden_prototype.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"

// "willfree": told to an object's clients when freeing it begins; made by utils_init.
extern symbol *ps_willfree;

// Makes the class "object_reference" and registers it in "nobox"; later calls do nothing.
void object_reference_initclass();

namespace vorl {

}  // namespace vorl

// The method object the object itself has for the selector (not its class's), or null.
object *object_ownmethod_object(void *x, symbol *selector);

// The initial state of an object of a dictionary-constructor class: the dictionary of the first atom
// completed with the class's defaults, else a new one from the class's prototype (or a clone of the
// one the patcher overrides it with), naming the patcher under "#P"; the remaining atoms go through the
// class's "stdargs" method (only those before the first "@" attribute argument unless the class takes
// them all or bit 0x1 of flags is set) and are stored as attribute arguments. *made is 1 when the
// dictionary was made here (the caller frees it), else 0; null when none could be had.
_dictionary *object_dictionary_fromnewargs(object *patcher, vorlclass *c, long ac, atom *av, long flags, long *made);
