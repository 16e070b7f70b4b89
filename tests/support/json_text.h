// json_text.h: dictionaries made from JSON text, the form most patcher fixtures are written in, and a
// dictionary's keys in their order, as fixtures compare them.
#pragma once

#include <string>
#include <vector>

struct _dictionary;

namespace vorl::test {

// The dictionary the JSON text reads as (the caller frees it); a failed read is a test failure and null.
_dictionary *json_dictionary(const std::string &text);

// The names of the dictionary's keys in their order; none for a null dictionary.
std::vector<std::string> ordered_keys(_dictionary *d);

}  // namespace vorl::test
