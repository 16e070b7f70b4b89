// search_strings.cpp: the small string helpers the search code shares, and the escaping of a value
// written into a LIKE pattern.
#include <string>
#include <vector>

#include "database/search/unibrowser_search.h"

namespace {

// A fixed set of characters, independent of the locale.
bool is_trimmed_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool is_quote(char c) { return c == '"' || c == '\''; }

}  // namespace

void trim(std::string &s)
{
    while (!s.empty() && is_trimmed_space(s.back()))
        s.pop_back();
    size_t first = 0;
    while (first < s.size() && is_trimmed_space(s[first]))
        ++first;
    // Leading space is counted first and erased in one step. A text of blanks only is already
    // empty here.
    s.erase(0, first);
}

void unquote(std::string &s)
{
    // The two ends are looked at separately and need not match. The second test for emptiness
    // matters for a lone quote, which the first erase has used up.
    if (!s.empty() && is_quote(s.front()))
        s.erase(0, 1);
    if (!s.empty() && is_quote(s.back()))
        s.pop_back();
}

std::vector<std::string> split(const std::string &s, const std::string &separator)
{
    std::vector<std::string> pieces;
    if (s.empty())
        return pieces;
    // An empty separator would be found at the same place forever, so it has to return early.
    if (separator.empty())
        return {s};
    size_t start = 0;
    for (;;) {
        const size_t next = s.find(separator, start);
        const std::string piece = s.substr(start, next == std::string::npos ? std::string::npos : next - start);
        // Drops empty pieces: "a,,b," split at "," gives "a" and "b".
        if (!piece.empty())
            pieces.push_back(piece);
        if (next == std::string::npos)
            return pieces;
        start = next + separator.size();
    }
}

std::string escape_forlike(const char *text)
{
    std::string escaped;
    for (const char *c = text ? text : ""; *c; ++c) {
        // Example: "it's 5%" becomes "it''s 5\%". A null text gives an empty string.
        if (*c == '%' || *c == '_')
            escaped += '\\';
        else if (*c == '\\' || *c == '\'')
            escaped += *c;
        escaped += *c;
    }
    return escaped;
}
