// line_format.h: the one-line printf formatting shared by the log and the console: a fixed buffer on
// the caller's stack, output that does not fit is cut, and the result is always a terminated text.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <span>

namespace vorl {

inline constexpr std::size_t kLineBufferSize = 2048;  // at most 2047 bytes of text and the zero

// Formats into the line and answers the length of the text it holds.
std::size_t format_line(std::span<char, kLineBufferSize> line, const char *fmt, va_list args);

}  // namespace vorl
