// bounded_text.h: texts kept in fixed buffers (menu item texts, generated menu names, credentials).
// A text longer than its buffer is cut at a character boundary and the cut is logged, so that a long
// file or folder name never overruns a buffer and never vanishes silently.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorl::desktop {

// Item texts, as the native menus keep them, and generated menu names.
inline constexpr size_t item_text_bytes = 512;
inline constexpr size_t submenu_name_bytes = 256;
inline constexpr size_t folder_menu_name_bytes = 2048;

// Copies text into buffer (size bytes with the terminator), cut to fit; a cut is logged (never the text)
// with what it was for and who cut it. Whether it was cut.
bool copy_bounded(char *buffer, size_t size, std::string_view text, const char *what, const char *source = "jmenu");

}  // namespace vorl::desktop
