// docdict.h: reading the documentation dictionaries (class information and operator lists): their keys
// in document order, their sub-dictionaries, symbols and texts, each answering nothing when a key is
// absent or holds something else.
#pragma once

#include <vector>

#include "vorl/dictionary.h"

namespace vorl::views::reference {

// The keys in the order the document gave them; none for a null dictionary.
std::vector<symbol *> ordered_keys(_dictionary *d);
// The dictionary under the key, or null.
_dictionary *subdictionary(_dictionary *d, symbol *key);
// The symbol (or string's text, as a symbol) under the key, or null when absent or empty.
symbol *text_entry(_dictionary *d, symbol *key);

}  // namespace vorl::views::reference
