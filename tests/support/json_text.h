// json_text.h: dictionaries made from JSON text, the form most patcher fixtures are written in.
#pragma once

#include <string>

struct _dictionary;

namespace vorl::test {

// The dictionary the JSON text reads as (the caller frees it); a failed read is a test failure and null.
_dictionary *json_dictionary(const std::string &text);

}  // namespace vorl::test
