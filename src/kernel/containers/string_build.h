// string_build.h: what a reader that makes strings (the JSON reader) needs of the kernel beyond the
// exported calls: a string made from a text whose length it knows already.
#pragma once

#include <cstddef>

#include "vorl/string_object.h"

namespace vorl::strings {

// A new string holding the first n bytes of the text, none of which is a zero, as string_new holds a
// text of that length.
_string *new_of_length(const char *text, size_t n);

}  // namespace vorl::strings
