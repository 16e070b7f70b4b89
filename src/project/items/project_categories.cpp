// project_categories.cpp: the six item categories and the file kinds each claims, made once; "other"
// takes every kind that none of the five before it claims, so that every kind has one category.
#include <algorithm>
#include <cctype>
#include <string>

#include "project/items/project_items.h"
#include "vorl/symbol.h"

namespace {

// Row order matters: a row's position becomes the category's index, which also picks its list in a
// project. The row without kinds has to stay the only one of its sort.
std::array<project_category, kProjectCategoryCount> make_categories()
{
    const std::array<std::pair<const char *, std::vector<const char *>>, kProjectCategoryCount> table = {{
        {"patchers", {"patcher", "helpfile", "clipping", "noltpat", "snippetfile", "vorlforzarn"}},
        {"media", {"audiofile", "moviefile", "imagefile", "vectorimagefile", "material", "model"}},
        {"code", {"javascript", "shader", "pass", "java", "lua", "joxaplq", "joxadsp"}},
        {"data", {"textfile", "xmlfile", "json", "vorlsnapshot", "vorldatafile", "palloxdatafile"}},
        {"externals", {"object"}},
        {"other", {}},
    }};
    std::array<project_category, kProjectCategoryCount> made;
    for (long i = 0; i < kProjectCategoryCount; ++i) {
        made[i].name = gensym(table[i].first);
        made[i].index = i;
        for (const char *kind : table[i].second)
            made[i].kinds.push_back(gensym(kind));
    }
    return made;
}

bool claimed_by_named(const project_category &c, symbol *kind)
{
    // Symbols are compared as pointers, which works because gensym gives one symbol per spelling.
    return std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
}

}  // namespace

const std::array<project_category, kProjectCategoryCount> &project_categories()
{
    // Built no earlier than the first call. The addresses then stay fixed, which lets callers keep
    // a category pointer as a reference.
    static const auto categories = make_categories();
    return categories;
}

bool project_category_claims(const project_category *c, symbol *kind)
{
    if (!c)
        return false;
    // An empty kind list marks the catch-all: it claims a kind only when the loop below finds it
    // in no other list, so "json" goes to data and "file" to other.
    if (!c->kinds.empty())
        return claimed_by_named(*c, kind);
    for (const project_category &other : project_categories())
        if (&other != c && claimed_by_named(other, kind))
            return false;
    return true;
}

const project_category *project_category_forkind(symbol *kind)
{
    // The catch-all accepts what the rest refuse, so the search ends with a category.
    for (const project_category &c : project_categories())
        if (project_category_claims(&c, kind))
            return &c;
    return nullptr;
}

const project_category *project_category_named(symbol *name)
{
    if (!name)
        return nullptr;
    std::string lower = name->name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const project_category &c : project_categories())
        if (lower == c.name->name)
            return &c;
    return nullptr;
}

const project_category *project_category_check(const void *reference)
{
    // Only addresses are compared and the reference is never dereferenced, so a stale or foreign
    // pointer gives null.
    for (const project_category &c : project_categories())
        if (&c == reference)
            return &c;
    return nullptr;
}
