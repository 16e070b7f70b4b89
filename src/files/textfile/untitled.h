// untitled.h: the names given to documents that have none yet: "Untitled1", "Untitled2" and so on,
// one count for patchers and text editors together, as the windows show them.
#pragma once

#include "vorl/symbol.h"

namespace vorl::textfile {

symbol *next_untitled_name();

}  // namespace vorl::textfile
