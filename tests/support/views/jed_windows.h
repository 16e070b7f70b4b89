// jed_windows.h: finding the text editor windows ("jed" objects) there are, for tests of what opens them.
#pragma once

#include <vector>

#include "vorl/object.h"

namespace vorl::test {

// Every text editor window there is, in no particular order.
std::vector<object *> jed_windows();

}  // namespace vorl::test
