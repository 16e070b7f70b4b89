// strutil.cpp: the kernel's own text helpers: formatting and copying into fixed buffers that always end
// with a zero inside them, copies of texts in allocator blocks, ASCII case changes, four-character codes,
// length-prefixed texts and the debugging printf, quoting and unquoting, escaping SQL LIKE wildcards,
// substitution, and comparing version texts.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "kernel/utils/strutil.h"
#include "kernel/utils/semver.h"
#include "platform/process.h"
#include "vorl/atom.h"
#include "vorl/atomprint.h"
#include "vorl/strutil.h"
#include "vorl/sysmem.h"

// Formatting and copying into fixed buffers that always end with a zero inside them.
int vsnprintf_zero(char *buffer, size_t size, const char *format, va_list args)
{
    const int result = std::vsnprintf(buffer, size, format, args);
    if (size > 0 && (result < 0 || static_cast<size_t>(result) == size))
        buffer[size - 1] = '\0';
    return result;
}

int snprintf_zero(char *buffer, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vsnprintf_zero(buffer, size, format, args);
    va_end(args);
    return result;
}

char *strncpy_zero(char *dst, const char *src, long size)
{
    if (!dst || !src || size < 1)
        return nullptr;
    const size_t n = strnlen(src, static_cast<size_t>(size) - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return dst;
}

char *strncat_zero(char *dst, const char *src, long size)
{
    if (!dst || !src || size < 1)
        return nullptr;
    const size_t length = strnlen(dst, static_cast<size_t>(size));
    if (length + 1 >= static_cast<size_t>(size))
        return nullptr;
    strncpy_zero(dst + length, src, size - static_cast<long>(length));
    return dst;
}

// Copies of texts in allocator blocks, ASCII case changes and four-character codes.
char *newstr(const char *s)
{
    const std::size_t size = std::strlen(s) + 1;
    char *copy = static_cast<char *>(sysmem_newptr(size));
    if (copy)
        std::memcpy(copy, s, size);
    return copy;
}

void freestring(char *s)
{
    sysmem_freeptr(s);
}

int char_tolower(int c)
{
    return static_cast<signed char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

int char_toupper(int c)
{
    return static_cast<signed char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
}

void upper_string(char *s)
{
    for (; *s; ++s)
        *s = static_cast<char>(char_toupper(*s));
}

const char *OSTypeString(uint32_t code)
{
    // One buffer per thread, so that threads do not overwrite each other's result.
    thread_local char text[5];
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>(code >> (24 - 8 * i));
    text[4] = '\0';
    return text;
}

// Conversions between NUL-terminated and length-prefixed texts, and the
// debugging printf that hands its text to the debugger-string call as a length-prefixed text.
void ptoccpy(char *dst, const unsigned char *src)
{
    const std::size_t length = src[0];
    std::memmove(dst, src + 1, length);
    dst[length] = '\0';
}

void ctopcpy(unsigned char *dst, const char *src)
{
    const std::size_t length = strnlen(src, 255);
    std::memmove(dst + 1, src, length);
    dst[0] = static_cast<unsigned char>(length);
}

void pstrcpy(const unsigned char *src, unsigned char *dst)
{
    std::memmove(dst, src, std::size_t{src[0]} + 1);
}

void debug_printf(const char *format, ...)
{
    // Longer texts are cut to what the buffer holds: 199 bytes and the NUL.
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    unsigned char prefixed[256];
    ctopcpy(prefixed, text);
    vorl::platform::DebugStr(prefixed);
}

// Putting texts that hold white space between double quotes, taking quotes and
// square brackets off texts.
namespace {

// The result buffer of quotestring, one per thread: two quotes, 2045 characters and the NUL.
constexpr std::size_t quoted_size = 2048;
constexpr std::size_t quoted_max_chars = quoted_size - 3;
thread_local char quoted[quoted_size];

// The result buffer of mayquote, shared by all threads.
constexpr std::size_t mayquote_size = 32768;
char s_mayquote[mayquote_size];

bool needs_quotes(const char *s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            return true;
    }
    return false;
}

bool in_quotes(const char *s, std::size_t length) { return length >= 2 && s[0] == '"' && s[length - 1] == '"'; }

// The first n characters of s between double quotes in buffer, which holds at least n + 3 bytes.
const char *quoted_into(char *buffer, const char *s, std::size_t n)
{
    buffer[0] = '"';
    std::memcpy(buffer + 1, s, n);
    buffer[n + 1] = '"';
    buffer[n + 2] = '\0';
    return buffer;
}

char *put(char *dst, const char *text)
{
    const std::size_t n = std::strlen(text);
    std::memcpy(dst, text, n);
    return dst + n;
}

}  // namespace

const char *quotestring(const char *s)
{
    const std::size_t length = std::strlen(s);
    if (length == 0 || in_quotes(s, length))
        return s;
    if (s == quoted)
        return s;
    const std::size_t n = length < quoted_max_chars ? length : quoted_max_chars;
    if (!needs_quotes(s, n))
        return s;
    return quoted_into(quoted, s, n);
}

const char *mayquote(const char *text)
{
    if (!text)
        return text;
    const std::size_t length = std::strlen(text);
    if (in_quotes(text, length) || !std::strchr(text, ' ') || length > mayquote_size - 3)
        return text;
    return quoted_into(s_mayquote, text, length);
}

void quotestring_copy(const char *source, char *dst, long nested, long quote_escape)
{
    if (!source || !dst)
        return;
    const std::size_t length = std::strlen(source);
    char *out = dst;
    if (quote_escape && in_quotes(source, length)) {
        out = put(out, "\\");
        std::memcpy(out, source, length - 1);
        out = put(out + length - 1, "\\\"");
    } else if (needs_quotes(source, length)) {
        out = put(put(put(out, nested ? "\"\\\"" : "\""), source), nested ? "\\\"\"" : "\"");
    } else {
        out = put(put(put(out, nested ? "\"" : ""), source), nested ? "\"" : "");
    }
    *out = '\0';
}

char *unquote_string(char *s)
{
    if (s[0] != '\'' && s[0] != '"')
        return s;
    const std::size_t length = std::strlen(s);
    if (s[length - 1] != s[0])
        return s;
    s[length - 1] = '\0';
    return s + 1;
}

void debracket(char *s)
{
    std::size_t length = std::strlen(s);
    while (s[0] == '[') {
        // A lone '[' is both the first and the last character.
        const std::size_t kept = length >= 2 ? length - 2 : 0;
        std::memmove(s, s + 1, kept);
        s[kept] = '\0';
        length = kept;
    }
}

// Escaping the wildcard characters of SQL LIKE patterns.
namespace {

// Copies s into a new block of three times its length plus one, with '_' as "[_]" and '%' as "[%]",
// or as "\%" when the backslash form is asked for. Null when no block can be had.
char *escape_wildcards(const char *s, bool backslash_percent)
{
    const std::size_t length = std::strlen(s);
    char *escaped = static_cast<char *>(sysmem_newptr(3 * length + 1));
    if (!escaped)
        return nullptr;
    char *d = escaped;
    for (; *s; ++s) {
        if (*s == '%' && backslash_percent) {
            *d++ = '\\';
            *d++ = '%';
        } else if (*s == '%' || *s == '_') {
            *d++ = '[';
            *d++ = *s;
            *d++ = ']';
        } else {
            *d++ = *s;
        }
    }
    *d = '\0';
    return escaped;
}

}  // namespace

char *sqlstring_escape(const char *s)
{
    return escape_wildcards(s, false);
}

char *sqlstring_escape_backslash(const char *s)
{
    return escape_wildcards(s, true);
}

// Every occurrence of one text in another replaced by a third.
namespace {

bool matches_at(std::string_view text, std::size_t at, std::string_view find, bool ignore_case)
{
    if (text.size() - at < find.size())
        return false;
    for (std::size_t i = 0; i < find.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[at + i]);
        const auto b = static_cast<unsigned char>(find[i]);
        if (ignore_case ? std::tolower(a) != std::tolower(b) : a != b)
            return false;
    }
    return true;
}

}  // namespace

char *stringutils_substitute(const char *text, const char *find, const char *replace, long ignore_case)
{
    if (!text)
        return nullptr;
    const std::string_view source(text);
    const std::string_view pattern(find ? find : "");
    std::string out;
    for (std::size_t i = 0; i < source.size();) {
        if (!pattern.empty() && matches_at(source, i, pattern, ignore_case)) {
            out += replace ? replace : "";
            i += pattern.size();
        } else {
            out += source[i++];
        }
    }
    auto *block = static_cast<char *>(sysmem_newptrclear(out.size() + 1));
    if (block)
        std::memcpy(block, out.data(), out.size());
    return block;
}

// Comparing version texts as semantic versions, answering 1 when the second is
// the newer one (the opposite sign of a comparison function).
namespace {

// A parsed version that frees its texts when it goes.
struct ParsedVersion {
    semver version{};
    bool valid;

    explicit ParsedVersion(const char *text) : valid(semver_parse(text, &version) == 0) {}
    ~ParsedVersion() { semver_free(&version); }
    ParsedVersion(const ParsedVersion &) = delete;
    ParsedVersion &operator=(const ParsedVersion &) = delete;
};

// The pre-release's channel: the text before its last '.', or all of it.
std::string_view channel(std::string_view prerelease)
{
    return prerelease.substr(0, prerelease.rfind('.'));
}

}  // namespace

int versioncmp_flags(const char *a, const char *b, int flags)
{
    const ParsedVersion va(a);
    const ParsedVersion vb(b);
    if (!va.valid || !vb.valid)
        return 0;
    const char *pre_a = va.version.prerelease;
    const char *pre_b = vb.version.prerelease;
    if (pre_a && pre_b && !std::string_view(pre_b).starts_with(channel(pre_a)))
        return -1;
    if (!pre_a && (flags & vorl::versioncmp_release_over_prerelease) && pre_b)
        return -1;
    return -semver_compare(va.version, vb.version);
}

int versioncmp(const char *a, const char *b)
{
    return versioncmp_flags(a, b, 0);
}

int versioncanparse(const char *s)
{
    return ParsedVersion(s).valid ? 1 : 0;
}

int vorl::casefree_compare(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        const int ca = char_tolower(static_cast<unsigned char>(*a)) & 0xFF;
        const int cb = char_tolower(static_cast<unsigned char>(*b)) & 0xFF;
        if (ca != cb || !ca)
            return ca - cb;
    }
}
