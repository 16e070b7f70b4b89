// dictionary_keys.h: a dictionary's keys in their order, as the tests of dictionaries and of what is
// built from them compare them.
#pragma once

#include <string>
#include <vector>

struct _dictionary;

namespace vorl::test {

// The names of the dictionary's keys in their order; none for a null dictionary.
std::vector<std::string> ordered_keys(_dictionary *d);

}  // namespace vorl::test
