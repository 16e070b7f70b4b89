// text_fit.cpp: text cut to a fixed buffer on a UTF-8 character boundary.
#include "app/console/text_fit.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "logging/vorllog.h"
#include "prefs/translation/translation.h"

namespace vorl::console {

// Cutting "ab€" (5 bytes) for a capacity of 4 starts at n = 3, which is a continuation byte, and
// steps back to 2, the first byte of the sign, leaving "ab".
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

// utf8_fit answers less than the capacity, so the zero has room. The result points into the
// caller's buffer and lives only as long.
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

std::string menu_label(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf, which only measures, uses up args; the second needs its own copy.
    va_copy(again, args);
    const char *translated = str_tr(format);
    const int length = std::vsnprintf(nullptr, 0, translated, args);
    va_end(args);
    std::string full(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    std::vsnprintf(full.data(), full.size() + 1, translated, again);
    va_end(again);
    std::array<char, kMenuLabelBuffer> label;
    // The return type copies the text into a string before the local buffer goes away.
    return copy_fitted(label, full, "menu label");
}

}  // namespace vorl::console
