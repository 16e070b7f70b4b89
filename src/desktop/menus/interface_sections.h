// interface_sections.h: reading the entries of an interface description: symbols of a key, a
// number with a default, and arrays of names (string objects turned into symbols), looked up under
// the key's platform variants where the description allows them.
#pragma once

#include <vector>

#include "vorl/atom.h"
#include "vorl/dictionary.h"

namespace vorl::desktop::menus {

// The names under the key as symbol atoms; with variants the first of key_runtime,
// key_runtime_mac, key and key_mac that is present.
std::vector<atom> symbol_array(_dictionary *d, const char *key, bool variants);
symbol *entry_symbol(_dictionary *d, const char *key);
long entry_long(_dictionary *d, const char *key, long fallback);

}  // namespace vorl::desktop::menus
