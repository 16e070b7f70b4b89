// path_text.h: the path-name text helpers that the other path files share, on std::string.
#pragma once

#include <string>
#include <string_view>

namespace vorl::files {

// "." components removed and ".." components applied (see path_normalize).
std::string normalized_path(std::string_view text, char separator);
// The text after the last '/', ':' or backslash, one trailing separator dropped first.
std::string last_name(std::string_view text);

}  // namespace vorl::files
