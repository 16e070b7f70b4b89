// strutil_quote.cpp: putting texts that hold white space between double quotes, taking quotes and
// square brackets off texts.
#include <cstring>

#include "kernel/symbols/strutil.h"
#include "vorl/atomprint.h"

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
