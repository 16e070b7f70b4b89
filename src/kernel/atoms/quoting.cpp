// quoting.cpp: putting texts in double quotes for display and export, and telling texts that read as
// numbers.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "vorl/atomprint.h"

namespace {

// The shared result of mayquote: two quotes, the text and a zero.
constexpr std::size_t mayquote_size = 32768;
char s_mayquote[mayquote_size];

bool has_white_space(const char *text)
{
    for (const char *p = text; *p; ++p)
        if (*p == ' ' || (*p >= 9 && *p <= 13))
            return true;
    return false;
}

bool in_quotes(const char *text, std::size_t length) { return length >= 2 && text[0] == '"' && text[length - 1] == '"'; }

char *put(char *dst, const char *text)
{
    const std::size_t n = std::strlen(text);
    std::memcpy(dst, text, n);
    return dst + n;
}

}  // namespace

long text_is_numeric(const char *text)
{
    if (!text)
        return 0;
    char *end = nullptr;
    std::strtol(text, &end, 10);
    if (!*end)
        return 1;
    std::strtod(text, &end);
    return !*end;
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
    } else if (has_white_space(source)) {
        out = put(put(put(out, nested ? "\"\\\"" : "\""), source), nested ? "\\\"\"" : "\"");
    } else {
        out = put(put(put(out, nested ? "\"" : ""), source), nested ? "\"" : "");
    }
    *out = '\0';
}

const char *mayquote(const char *text)
{
    if (!text)
        return text;
    const std::size_t length = std::strlen(text);
    if (in_quotes(text, length) || !std::strchr(text, ' ') || length > mayquote_size - 3)
        return text;
    s_mayquote[0] = '"';
    std::memcpy(s_mayquote + 1, text, length);
    s_mayquote[length + 1] = '"';
    s_mayquote[length + 2] = '\0';
    return s_mayquote;
}
