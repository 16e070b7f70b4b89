// string_object_internal.h: the string calls that stay inside the kernel: the class set-up, the
// destructor and cloning.
#pragma once

#include "vorl/string_object.h"

enum : int64_t { STRING_FLAG_LOCKED = 1 };

// Makes and registers the class "string" in "nobox"; later calls do nothing.
void string_initclass();
// The class destructor: frees the text block and the lock.
void string_free(_string *x);
// A new string with its own copy of the text, the same flags and its own lock when it has one.
_string *string_clone(_string *x);
