// bounded_text.cpp: copying texts into the menu layer's fixed buffers, cut at a character boundary
// with a log line.
#include "desktop/bounded_text.h"

#include <cstring>

#include "vorl/post.h"

namespace vorl::desktop {

bool copy_bounded(char *buffer, size_t size, std::string_view text, const char *what, const char *source)
{
    if (!buffer || size == 0)
        return false;
    size_t length = text.size();
    const bool cut = length >= size;
    if (cut) {
        length = size - 1;
        // Never leave half of a UTF-8 sequence at the end.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        cpost("%s: %s cut to %zu bytes\n", source, what, length);
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return cut;
}

}  // namespace vorl::desktop
