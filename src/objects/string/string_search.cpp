// string_search.cpp: finding one text in another by characters of UTF-8 text. A search text starts
// with a lead byte, so in a text whose lead bytes all have their continuation bytes a byte-wise match
// is a character match and the library's search serves; only a text with broken characters needs
// each candidate checked against the character starts, walked from the last one known.
#include <cstdint>
#include <cstring>
#include <string>

#include "objects/string/string_ops.h"

namespace vorl::stringops {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a lead byte announces; bytes from 0xF8 up count as one, as the character counting does.
std::size_t lead_length(unsigned char c) { return c < 0x80 || c >= 0xF8 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2; }

// Whether the eight bytes are all ASCII and none is zero.
bool plain_ascii(uint64_t word)
{
    constexpr uint64_t ones = 0x0101010101010101ULL;
    constexpr uint64_t highs = 0x8080808080808080ULL;
    return ((word | ((word - ones) & ~word)) & highs) == 0;
}

}  // namespace

Utf8 utf8_of(const char *text, std::size_t length)
{
    Utf8 u;
    if (!text)
        return u;
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    std::size_t i = 0;
    while (i < length) {
        uint64_t word = 0;
        if (i + sizeof word <= length) {
            std::memcpy(&word, p + i, sizeof word);
            if (plain_ascii(word)) {
                i += sizeof word;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c == 0 || is_continuation(c))
            break;
        const std::size_t n = lead_length(c);
        std::size_t k = 1;
        for (; k < n && i + k < length && p[i + k]; ++k)
            if (!is_continuation(p[i + k]))
                u.well_formed = false;
        if (k < n)
            break;  // cut short by the end
        i += n;
    }
    u.bytes = std::string_view(text, i);
    return u;
}

Utf8 utf8_of(_string *s)
{
    return s && s->text ? utf8_of(s->text, static_cast<std::size_t>(s->length)) : Utf8{};
}

std::size_t find_chars(const Utf8 &text, const Utf8 &search, std::size_t from)
{
    if (search.bytes.empty())
        return std::string_view::npos;
    std::size_t known = from;  // a character start
    for (;;) {
        const std::size_t at = text.bytes.find(search.bytes, from);
        if (at == std::string_view::npos || text.well_formed)
            return at;
        while (known < at)
            known += lead_length(static_cast<unsigned char>(text.bytes[known]));
        if (known == at)
            return at;
        from = known;
    }
}

std::size_t next_char(const Utf8 &text, std::size_t at)
{
    return at + lead_length(static_cast<unsigned char>(text.bytes[at]));
}

long char_index(const Utf8 &text, std::size_t at)
{
    long index = 0;
    for (std::size_t i = 0; i < at; i += lead_length(static_cast<unsigned char>(text.bytes[i])))
        ++index;
    return index;
}

std::size_t byte_offset(const Utf8 &text, long index)
{
    std::size_t i = 0;
    for (; index > 0 && i < text.bytes.size(); --index)
        i += lead_length(static_cast<unsigned char>(text.bytes[i]));
    return i;
}

}  // namespace vorl::stringops

long stringobj_indexof_impl(const char *text, const char *search, long start)
{
    using namespace vorl::stringops;
    if (!text || !search || start < 0)
        return -1;
    const Utf8 t = utf8_of(text, std::strlen(text));
    const Utf8 s = utf8_of(search, std::strlen(search));
    const std::size_t from = byte_offset(t, start);
    if (from >= t.bytes.size())
        return -1;
    const std::size_t at = find_chars(t, s, from);
    return at == std::string_view::npos ? -1 : char_index(t, at);
}
