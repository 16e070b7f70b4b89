// fill.h: what the fill files share: an object's own fill (kept in its inheritance table) and the fill
// an attribute reads through styles.
#pragma once

#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/style.h"

namespace vorl::prefs {

// The object's own fill of the attribute (its inheritance table's, not a copy), or null. Under the
// object's attribute lock.
_dictionary *own_fill(object *x, symbol *attribute);
// The fill the attribute reads (own, a style's or the global style's), or null.
_dictionary *current_fill(object *x, symbol *attribute);

}  // namespace vorl::prefs
