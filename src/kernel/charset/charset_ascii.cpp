// charset_ascii.cpp: byte-wise helpers that look only at ASCII: percent-encoding of text for search
// URLs and the white-space test of the text parsers.
#include "vorl/charset.h"

namespace {

// The bytes a search URL carries as they are.
bool kept_in_url(unsigned char c)
{
    return c == '!' || c == '$' || c == '&' || (c >= '*' && c <= '9') || c == ';' || c == '=' ||
           (c >= '?' && c <= 'Z') || (c >= '_' && c <= 'z');
}

}  // namespace

long charset_urlencode(const char *text, char *destination)
{
    if (!text || !destination)
        return -1;
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const auto *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (kept_in_url(*p)) {
            *destination++ = static_cast<char>(*p);
        } else {
            *destination++ = '%';
            *destination++ = hex[*p >> 4];
            *destination++ = hex[*p & 0xF];
        }
    }
    *destination = '\0';
    return 0;
}

long charset_isspace(long c) { return (c >= 9 && c <= 13) || c == 32 ? 1 : 0; }
