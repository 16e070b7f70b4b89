// strutil_quote.cpp: putting texts that hold white space between double quotes, taking quotes and
// square brackets off texts.
#include <cstring>

#include "kernel/symbols/strutil.h"

namespace {

// The result buffer of quotestring, one per thread: two quotes, 2045 characters and the NUL.
constexpr std::size_t quoted_size = 2048;
constexpr std::size_t quoted_max_chars = quoted_size - 3;
thread_local char quoted[quoted_size];

bool needs_quotes(const char *s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            return true;
    }
    return false;
}

}  // namespace

const char *quotestring(const char *s)
{
    const std::size_t length = std::strlen(s);
    if (length == 0 || (length >= 2 && s[0] == '"' && s[length - 1] == '"'))
        return s;
    if (s == quoted)
        return s;
    const std::size_t n = length < quoted_max_chars ? length : quoted_max_chars;
    if (!needs_quotes(s, n))
        return s;
    quoted[0] = '"';
    std::memcpy(quoted + 1, s, n);
    quoted[n + 1] = '"';
    quoted[n + 2] = '\0';
    return quoted;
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
