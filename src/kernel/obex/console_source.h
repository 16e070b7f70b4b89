// console_source.h: the mark of an object that posted to the console, by which freeing it tells the
// console first (object_consolepurge), so that the console's rows never read it once it is gone.
#pragma once

#include "vorl/object.h"

namespace vorl::obex {

// Marks a valid object as one that posted: false when it cannot carry the mark (no object, or one
// without an extension store). Any thread.
bool mark_console_source(object *x);

}  // namespace vorl::obex
