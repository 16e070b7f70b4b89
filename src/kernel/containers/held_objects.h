// held_objects.h: freeing the objects that containers hold. Dictionaries and atom arrays built in
// code nest to any depth, and freeing one frees what it holds: done directly, each level would take
// its share of the machine stack.
#pragma once

#include "vorl/object.h"

namespace vorl::containers {

// Frees an object that a container held. Past a few dozen levels of such frees inside one another on
// this thread, the objects wait in the thread's list and are freed, the last first, before the
// outermost call returns: a nesting of any depth is freed in a loop.
void free_held(object *x);

}  // namespace vorl::containers
