// charset_utf8.cpp: UTF-8 text: the validity test, the guess of a buffer's encoding, symbols of
// Mac Roman text (the encoding of older files and symbols) made UTF-8, and counting, stepping over
// and copying characters for callers that cut display text after a number of characters rather than
// bytes.
#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/charset/charset.h"
#include "vorl/charset.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// The UTF-8 validity test and the guess of an encoding.
namespace {

bool is_continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The length of the sequence a valid lead byte starts, or 0 for a byte that cannot lead.
int sequence_length(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

}  // namespace

long charset_isvalidutf8(const char *text, long length, long *ascii)
{
    if (!text)
        return 0;
    const long n = length < 0 ? static_cast<long>(std::strlen(text)) : length;
    if (vorl::system::utf8_valid_prefix(text, n) != n)
        return 0;
    if (ascii)
        *ascii = std::all_of(text, text + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ? 1 : 0;
    return 1;
}

symbol *charset_whichencoding(const char *buffer, long n, long *ascii)
{
    if (charset_isvalidutf8(buffer, n, ascii))
        return _common_symbols->s_utf_8;
    if (!buffer || n < 0)
        return gensym("binary");
    const auto *p = reinterpret_cast<const unsigned char *>(buffer);
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return gensym("utf-16be");
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return gensym("utf-16le");
    // Text in a two-byte encoding shows zero bytes on one side of its pairs only; binary data shows
    // them on both sides, or in pairs of two.
    long tail = n / 10;
    if (n > 40 && tail <= 10)
        tail = 10;
    bool zero_first = false, zero_second = false;
    long i = 0;
    for (; n - i > tail && i + 1 < n; i += 2) {
        if (!p[i] && !p[i + 1])
            return gensym("binary");
        zero_first |= !p[i];
        zero_second |= !p[i + 1];
        if (zero_first && zero_second)
            return gensym("binary");
    }
    const long rest = i ? n - i : n;
    return std::find(p, p + rest, 0) != p + rest ? gensym("binary") : _common_symbols->s_macroman;
}

namespace vorl::system {

long utf8_valid_prefix(const char *text, long n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    long i = 0;
    while (i < n) {
        if (!p[i] && i != n - 1)
            break;
        const int len = sequence_length(p[i]);
        if (!len || i + len > n || !std::all_of(p + i + 1, p + i + len, is_continuation))
            break;
        i += len;
    }
    return i;
}

}  // namespace vorl::system

symbol *charset_macromantoutf8_sym(symbol *s)
{
    long ascii = 0;
    if (!s || (charset_isvalidutf8(s->name, -1, &ascii) && ascii))
        return s;
    long length = 0;
    char *converted = vorl::system::macroman_to_utf8(s->name, static_cast<long>(std::strlen(s->name)), &length);
    if (!converted)
        return s;
    std::string text(converted, static_cast<std::size_t>(length));
    sysmem_freeptr(converted);
    return gensym(text.c_str());
}

// Counting, stepping over and copying the characters of UTF-8 text, for callers
// that cut display text after a number of characters rather than bytes. These helpers take a lead
// byte at its word, without checking its continuation bytes, but never read past the terminator.
namespace {

// The length a lead byte announces; bytes from 0xF8 up count as one.
long lead_length(unsigned char c) { return c < 0x80 || c >= 0xF8 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2; }

// Whether the character at p, of the length its lead byte announces, ends before the terminator.
bool complete(const unsigned char *p, long length) { return std::find(p + 1, p + length, 0) == p + length; }

}  // namespace

long charset_utf8_count(const char *text, long *bytes)
{
    long count = 0;
    long offset = 0;
    if (text) {
        const auto *p = reinterpret_cast<const unsigned char *>(text);
        while (p[offset] && !is_continuation(p[offset]) && complete(p + offset, lead_length(p[offset]))) {
            offset += lead_length(p[offset]);
            ++count;
        }
    }
    if (bytes)
        *bytes = offset;
    return count;
}

long charset_utf8_char_bytelength(const char *p)
{
    const auto c = p ? static_cast<unsigned char>(*p) : 0;
    return !c || is_continuation(c) ? 0 : lead_length(c);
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
        const long length = lead_length(p[offset]);
        // A character cut short by the terminator: the walk ends on the terminator.
        offset = complete(p + offset, length) ? offset + length : offset + static_cast<long>(std::strlen(text + offset));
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

long charset_copyutf8range(const char *source, char *destination, long count, long size)
{
    if (!source || !destination || size <= 0)
        return 0;
    const auto *p = reinterpret_cast<const unsigned char *>(source);
    long copied = 0, read = 0, written = 0;
    for (; copied < count && p[read]; ++copied) {
        if (is_continuation(p[read])) {  // a stray byte: counted, not copied
            ++read;
            continue;
        }
        const long length = lead_length(p[read]);
        if (!complete(p + read, length) || written + length + 1 > size)
            break;
        std::memcpy(destination + written, source + read, static_cast<size_t>(length));
        written += length;
        read += length;
    }
    destination[written] = '\0';
    return copied;
}
