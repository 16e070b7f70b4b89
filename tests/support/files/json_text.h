// json_text.h: dictionaries made from JSON text, the form most patcher fixtures are written in, read by
// the file layer's JSON reader; with them, a dictionary's keys in their order, as fixtures compare them.
#pragma once

#include <string>

#include "support/kernel/dictionary_keys.h"

struct _dictionary;

namespace vorl::test {

// The dictionary the JSON text reads as (the caller frees it); a failed read is a test failure and null.
_dictionary *json_dictionary(const std::string &text);

}  // namespace vorl::test
