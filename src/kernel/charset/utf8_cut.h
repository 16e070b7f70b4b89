// utf8_cut.h: where a UTF-8 text may be cut to fit a bounded buffer without splitting a character.
#pragma once

#include <cstddef>

namespace vorl::text {

// The number of bytes of text (length bytes) to keep so that at most limit bytes remain and the cut
// falls between two characters.
inline std::size_t utf8_cut_length(const char *text, std::size_t length, std::size_t limit)
{
    if (length <= limit)
        return length;
    std::size_t keep = limit;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    return keep;
}

}  // namespace vorl::text
