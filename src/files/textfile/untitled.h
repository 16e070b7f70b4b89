// untitled.h: the names given to documents that have none yet: "Untitled1", "Untitled2" and so on,
// one count for patchers and text editors together, as the windows show them.
#pragma once

#include "vorl/symbol.h"

namespace vorl::textfile {

// The prefix of every untitled name.
inline constexpr const char *untitled_prefix = "Untitled";

symbol *next_untitled_name();
// A document restored with the name of number n: the count goes on above it.
void untitled_in_use(long n);

}  // namespace vorl::textfile
