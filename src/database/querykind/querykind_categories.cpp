// querykind_categories.cpp: query-by-kind objects made by name for the categories of the object lists
// (the query list box makes one per category with the category's name): each answers "get" with the
// names and kinds of the file database's rows of its category, sorted by name. A category the database
// keeps no rows for answers with an error, and its list stays empty.
#include <cstring>

#include "database/querykind/querykind.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/symbol.h"

namespace {

struct CategoryQuery {
    const char *category;
    const char *condition;  // on _things; null: the database keeps no rows of the category
};

// Patchers shipped in packages are offered as abstractions, the others as patchers.
constexpr CategoryQuery k_category_queries[] = {
    {"objects", "(_kind = 'object' AND (_type IS NULL OR _type = 'iLaX')) OR _kind = 'fakeobject'"},
    {"abstractions", "_kind = 'patcher' AND _package IS NOT NULL AND _package != ''"},
    {"dsp code generator", "_kind = 'joxadsp'"},
    {"pallox code generator", "_kind = 'joxaplq'"},
    {"pallox abstractions", nullptr},
    {"qzm abstractions", nullptr},
    {"poly abstractions", nullptr},
    {"pfft abstractions", nullptr},
    {"clippings", "_kind = 'clipping'"},
    {"patchers", "_kind = 'patcher' AND (_package IS NULL OR _package = '')"},
    {"zarn", "_kind = 'vorlforzarn'"},
    {"midi", "_kind = 'midifile'"},
    {"audio", "_kind = 'audiofile'"},
};

long category_query(t_querykind *x, t_db_result **result, symbol ***, symbol ***, long, long)
{
    const auto *query = reinterpret_cast<const CategoryQuery *>(x->value1);
    if (!query || !query->condition)
        return -1;
    // The rows the database keeps for objects it knows only by name show as objects.
    return vorldb_query(result,
                        "SELECT DISTINCT _name, CASE _kind WHEN 'fakeobject' THEN 'object' ELSE _kind END FROM _things "
                        "WHERE (%s) ORDER BY _name",
                        query->condition) == 0 && *result
               ? 0
               : -1;
}

}  // namespace

t_querykind *querykind_new_forcategory(symbol *category)
{
    for (const CategoryQuery &q : k_category_queries)
        if (category && std::strcmp(q.category, category->name) == 0)
            return querykind_new(category_query, category, reinterpret_cast<long>(&q), 0);
    return querykind_new(category_query, category, 0, 0);
}

long querykind_get(t_querykind *x, long *count, symbol ***names, symbol ***kinds)
{
    if (!count)
        return -1;
    querykind_execute(x, count, names, kinds, 0, 0);
    return *count > 0 ? 0 : -1;
}
