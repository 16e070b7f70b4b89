// menu_names.h: the names a menu lists from a dictionary whose keys are the names (fonts, styles), in
// ascending byte order.
#pragma once

#include <vector>

#include "vorl/dictionary.h"

namespace vorl::views {

// The dictionary's keys sorted; none for a null dictionary.
std::vector<symbol *> sorted_keys(_dictionary *d);

}  // namespace vorl::views
