// charset_unicode.cpp: UTF-8 and UTF-16 each way and the composed normal form, through the ICU
// library. UTF-8 is read strictly: a text that is not valid is never taken as something else
// silently.
#include "kernel/charset/charset.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "vorl/charset.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// The units of a valid UTF-8 text; false for null or invalid text.
bool units_of_utf8(const char *text, icu::UnicodeString &out)
{
    if (!text)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // The first pass has no destination and only measures: ICU stores the needed length and
    // reports an overflow, the expected answer for a text that is not empty. Invalid text gives
    // another failure and ends here.
    u_strFromUTF8(nullptr, 0, &length, text, -1, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return false;
    // ICU calls return at once when handed a failed status, so the overflow must be cleared before
    // the second pass.
    status = U_ZERO_ERROR;
    UChar *buffer = out.getBuffer(length + 1);
    if (!buffer)
        return false;
    u_strFromUTF8(buffer, length + 1, &length, text, -1, &status);
    // getBuffer leaves the string locked until releaseBuffer, so this runs on failure too; length
    // 0 then leaves out empty and ready for the second attempt in UTF8ToUnicode.
    out.releaseBuffer(U_SUCCESS(status) ? length : 0);
    return U_SUCCESS(status);
}

// The greatest number of UTF-8 bytes that this many UTF-16 units make.
long utf8_room(long units) { return 3 * units; }

// The composed UTF-8 text of the units in a new zero-filled block of its greatest size plus one.
char *composed_utf8(const icu::UnicodeString &units, long *size)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return nullptr;
    const icu::UnicodeString composed = nfc->normalize(units, status);
    if (U_FAILURE(status))
        return nullptr;
    // The size handed back is this room, not the text's length: a single U+00E9 gives 3 * 1 + 1 =
    // 4, two bytes of text and two zeros.
    const long room = utf8_room(composed.length()) + 1;
    auto *block = static_cast<char *>(sysmem_newptrclear(static_cast<size_t>(room)));
    if (!block)
        return nullptr;
    int32_t written = 0;
    // An unpaired surrogate fails here instead of being replaced, which sends UnicodeToUTF8 on to
    // substituted_utf8.
    u_strToUTF8(block, static_cast<int32_t>(room), &written, composed.getBuffer(), composed.length(), &status);
    if (U_FAILURE(status)) {
        sysmem_freeptr(block);
        return nullptr;
    }
    *size = room;
    return block;
}

// The units as UTF-8 with replacement characters, cut to at most count bytes at a character's end.
char *substituted_utf8(const UChar *units, long count)
{
    std::string text(static_cast<size_t>(utf8_room(count)) + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t written = 0;
    u_strToUTF8WithSub(text.data(), static_cast<int32_t>(text.size()), &written, units, static_cast<int32_t>(count),
                       0xFFFD, nullptr, &status);
    long keep = U_SUCCESS(status) ? std::min<long>(written, count) : 0;
    // The units 'a', 'b', 0xD800 give five bytes, 61 62 EF BF BD: keep starts at 3, text[3] is a
    // continuation byte, so it backs up to 2 and the replacement character is dropped whole.
    while (keep > 0 && keep < written && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    auto *block = static_cast<char *>(sysmem_newptrclear(static_cast<size_t>(count) + 1));
    if (block)
        std::memcpy(block, text.data(), static_cast<size_t>(keep));
    return block;
}

}  // namespace

// On success the caller owns *out and frees it with sysmem_freeptr; on 0 neither *out nor *outsize
// is written.
long vorlstring_conform_cfstring(const unsigned short *units, long count, char **out, long *outsize)
{
    if (!units || count < 0 || !out)
        return 0;
    const icu::UnicodeString text(reinterpret_cast<const UChar *>(units), static_cast<int32_t>(count));
    long size = 0;
    char *block = text.isBogus() ? nullptr : composed_utf8(text, &size);
    if (!block)
        return 0;
    *out = block;
    if (outsize)
        *outsize = size;
    return 1;
}

long vorlstring_conform(const char *text, long length, char **out, long *outsize)
{
    if (!text || !out || length <= 0)
        return 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    // Plain ASCII is already composed, so 0 can also mean that there is nothing to convert. length
    // bounds this scan alone; the conversion below reads up to the terminator.
    if (std::none_of(bytes, bytes + length, [](unsigned char c) { return c >= 0x80; }))
        return 0;
    icu::UnicodeString units;
    if (!units_of_utf8(text, units))
        return 0;
    return vorlstring_conform_cfstring(reinterpret_cast<const unsigned short *>(units.getBuffer()), units.length(),
                                       out, outsize);
}

// ASCII units are narrowed directly, valid UTF-16 is composed, and what cannot be composed gets
// replacement characters. *outcount depends on the way taken: the text length without terminator
// for ASCII, the block size for the other two.
char *UnicodeToUTF8(const unsigned short *units, long count, long *outcount)
{
    if (outcount)
        *outcount = 0;
    const auto *u = reinterpret_cast<const UChar *>(units);
    // Null units become an empty range, which passes the ASCII test below and yields a new empty
    // string.
    if (!u)
        count = 0;
    else if (count <= 0)
        count = u_strlen(u);
    if (std::all_of(u, u + count, [](UChar c) { return c < 128; })) {
        auto *block = static_cast<char *>(sysmem_newptr(static_cast<size_t>(count) + 1));
        if (!block)
            return nullptr;
        std::transform(u, u + count, block, [](UChar c) { return static_cast<char>(c); });
        block[count] = '\0';
        if (outcount)
            *outcount = count;
        return block;
    }
    char *block = nullptr;
    long size = 0;
    if (vorlstring_conform_cfstring(units, count, &block, &size)) {
        if (outcount)
            *outcount = size;
        return block;
    }
    block = substituted_utf8(u, count);
    if (block && outcount)
        *outcount = count + 1;
    return block;
}

unsigned short *UTF8ToUnicode(const char *text, long *outlength)
{
    if (outlength)
        *outlength = 0;
    icu::UnicodeString units;
    // Each byte from 0x80 up becomes its own star, even in characters that were valid: C3 A9 turns
    // into two. The result is ASCII, so the second conversion finds nothing invalid. Null text
    // skips this and comes out as an empty string.
    if (!units_of_utf8(text, units) && text) {
        std::string starred(text);
        std::replace_if(starred.begin(), starred.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; },
                        '*');
        error("Attempting to convert non UTF-8 characters");
        units_of_utf8(starred.c_str(), units);
    }
    const long length = units.length();
    auto *block = static_cast<unsigned short *>(sysmem_newptr(static_cast<size_t>(length + 1) * sizeof(unsigned short)));
    if (!block)
        return nullptr;
    std::memcpy(block, units.getBuffer(), static_cast<size_t>(length) * sizeof(unsigned short));
    block[length] = 0;
    if (outlength)
        *outlength = length;
    return block;
}

unsigned short *charset_utf8tounicode(const char *text, long *count) { return UTF8ToUnicode(text, count); }

char *charset_unicodetoutf8(const unsigned short *units, long count, long *length)
{
    return UnicodeToUTF8(units, count, length);
}
