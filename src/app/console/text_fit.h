// text_fit.h: copying text into the console's fixed buffers (target names, menu labels). Text that does
// not fit is cut at the last whole UTF-8 character, so a buffer never ends inside a character, and the
// cut is logged once per call so that a lost tail can be traced.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vorl::console {

// The length of the longest prefix of text that fits in capacity bytes with a terminating zero and
// ends on a UTF-8 character boundary.
size_t utf8_fit(std::string_view text, size_t capacity);

// Copies that prefix into the buffer with a terminating zero; logs a warning naming what when it cut.
// Answers the buffer.
const char *copy_fitted(std::span<char> buffer, std::string_view text, const char *what);

// Menu labels are formatted into a buffer of this size.
inline constexpr size_t kMenuLabelBuffer = 512;

// A menu label: the translated format filled like printf, cut to the label buffer on a character
// boundary (with a log line) when it is longer.
std::string menu_label(const char *format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vorl::console
