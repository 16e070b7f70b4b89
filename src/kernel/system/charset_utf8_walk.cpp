// charset_utf8_walk.cpp: counting and stepping over the characters of UTF-8 text, for callers that
// cut display text after a number of characters rather than bytes.
#include "vorl/charset.h"

namespace {

bool is_continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The bytes of the character whose first byte is at p: as many as that byte announces, fewer when
// the continuation bytes stop early.
long char_bytes(const unsigned char *p)
{
    const long announced = p[0] < 0x80 ? 1 : p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : 2;
    long n = 1;
    while (n < announced && is_continuation(p[n]))
        ++n;
    return n;
}

}  // namespace

long charset_utf8_count(const char *text, long *bytes)
{
    long count = 0;
    long offset = 0;
    if (text) {
        const auto *p = reinterpret_cast<const unsigned char *>(text);
        while (p[offset] && !is_continuation(p[offset])) {
            offset += char_bytes(p + offset);
            ++count;
        }
    }
    if (bytes)
        *bytes = offset;
    return count;
}

char *charset_utf8_offset(char *text, long n, long *bytes)
{
    if (bytes)
        *bytes = 0;
    if (!text)
        return nullptr;
    auto *p = reinterpret_cast<unsigned char *>(text);
    long offset = 0;
    for (; n > 0 && p[offset]; --n) {
        if (is_continuation(p[offset]))
            return nullptr;
        offset += char_bytes(p + offset);
    }
    for (; n < 0; ++n) {
        --offset;
        while (is_continuation(p[offset]))
            --offset;
    }
    if (bytes)
        *bytes = offset;
    return text + offset;
}
