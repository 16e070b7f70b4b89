// interned_paths.h: native path texts kept once for the life of the process, so that references can
// hold them by pointer and be copied and dropped freely. Unlike symbols they are hashed whole: paths
// share long beginnings.
#pragma once

#include <string_view>

namespace vorl::files {

// The kept copy of the text (the same pointer for equal texts).
const char *interned_path(std::string_view text);

}  // namespace vorl::files
