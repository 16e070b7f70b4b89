// text_fit.cpp: text cut to a fixed buffer on a UTF-8 character boundary.
#include "app/console/text_fit.h"

#include <cstring>

#include "logging/vorllog.h"

namespace vorl::console {

size_t utf8_fit(std::string_view text, size_t capacity)
{
    if (capacity == 0)
        return 0;
    if (text.size() < capacity)
        return text.size();
    size_t n = capacity - 1;
    // Continuation bytes (10xxxxxx) belong to the character that starts before them.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

const char *copy_fitted(std::span<char> buffer, std::string_view text, const char *what)
{
    if (buffer.empty())
        return "";
    const size_t n = utf8_fit(text, buffer.size());
    std::memcpy(buffer.data(), text.data(), n);
    buffer[n] = '\0';
    if (n < text.size())
        vorllogger_log(nullptr, VORLLOG_WARN, "%s of %zu bytes cut to %zu bytes", what, text.size(), n);
    return buffer.data();
}

}  // namespace vorl::console
