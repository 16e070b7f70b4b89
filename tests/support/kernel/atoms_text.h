// atoms_text.h: atoms written as one line of text for tests that record what objects send or receive,
// floats with a decimal point so that 2 and 2. differ.
#pragma once

#include <string>

#include "vorl/atom.h"

namespace vorl::test {

// The atoms separated by spaces: integers and symbols as they are, floats to twelve significant
// digits with a point ("2.", "0.5", "nan"), any other atom as "?".
std::string atoms_text(long argc, const atom *argv);

}  // namespace vorl::test
