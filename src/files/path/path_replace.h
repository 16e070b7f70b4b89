// path_replace.h: replacing a file by another of the same folder in one step, so that a file written
// under a temporary name takes the place of the old one only once it is whole.
#pragma once

#include "vorl/base.h"

namespace vorl::files {

// Renames from to to (both in the folder of path), replacing what is there: 0 or the platform's code.
vorl_err replace_file(const char *from, const char *to, short path);

}  // namespace vorl::files
