// charset_utf8.cpp: UTF-8 text: the validity test, the conversions from Mac Roman (the
// encoding of older files and symbols) through one converter kept for the process, and counting and
// stepping over characters for callers that cut display text after a number of characters rather than
// bytes.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "kernel/charset/charset.h"
#include "vorl/charset.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// The UTF-8 validity test and the conversions from Mac Roman, the encoding of older
// files and symbols, through one converter kept for the process.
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

char *macroman_to_utf8(const char *text, long length, long *outlength)
{
    static std::mutex mutex;
    static charset_converter *converter = nullptr;
    std::lock_guard lock(mutex);
    if (!converter)
        converter = charset_converter_new(_common_symbols->s_macroman, _common_symbols->s_utf_8);
    char *out = nullptr;
    if (!converter || charset_converter_convert(converter, text, length, &out, outlength))
        return nullptr;
    return out;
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

// Counting and stepping over the characters of UTF-8 text, for callers that
// cut display text after a number of characters rather than bytes.
namespace {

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
