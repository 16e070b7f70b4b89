// categoryowner_sql.cpp: the pieces of SQL the category owners share: literals and the search text's
// condition.
#include "database/browser/categoryowner.h"

#include <cstring>

#include "database/search/unibrowser_search.h"

// Turns user text into pieces of SQL: a quoted literal, a LIKE pattern, and a condition to append
// to a statement that already has a WHERE clause.
std::string categoryowner_sqlliteral(const char *text)
{
    std::string quoted;
    for (const char *c = text ? text : ""; *c; ++c) {
        quoted += *c;
        if (*c == '\'')
            quoted += '\'';
    }
    return quoted;
}

std::string categoryowner_likeliteral(const char *text) { return escape_forlike(text); }

std::string categoryowner_textcondition(const char *column, const char *text, bool shortafterdot)
{
    if (!text || !*text)
        return "";
    const std::string escaped = escape_forlike(text);
    // The length is counted in bytes. With the flag set, "ab" matches 'ab%' or '%.ab%', while
    // "abc" matches 'abc%' or '%abc%'.
    const bool dotted = shortafterdot && std::strlen(text) < 3;
    return std::string(" AND ( ") + column + " LIKE '" + escaped + "%' ESCAPE '\\' OR " + column + " LIKE '%" +
           (dotted ? "." : "") + escaped + "%' ESCAPE '\\' )";
}
