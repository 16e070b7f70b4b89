// strutil_sql.cpp: escaping the wildcard characters of SQL LIKE patterns.
#include <cstring>

#include "kernel/symbols/strutil.h"
#include "vorl/sysmem.h"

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
