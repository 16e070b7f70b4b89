// jcolor_labels.cpp: the theme colours as the menus and the colour editor list them: by category, each
// category's labels sorted, the colours derived from the style defaults last.
#include <map>
#include <string>
#include <string_view>

#include "prefs/themecolors/jcolor_registry.h"
#include "vorl/jcolor.h"
#include "vorl/sysmem.h"

namespace {

constexpr std::string_view k_theme_category = "Vorl Theme Colors";

// Byte-wise, except that the style defaults' category goes after every other key.
struct CategoryOrder {
    // Returns b_last when just one key is the theme category: "Vorl Theme Colors" against "Zarn
    // Theme Colors" gives false, so Zarn comes first despite its later spelling. Two equal keys
    // still compare false, as std::map requires.
    bool operator()(const std::string &a, const std::string &b) const
    {
        const bool a_last = a == k_theme_category, b_last = b == k_theme_category;
        if (a_last != b_last)
            return b_last;
        return a < b;
    }
};

bool is_essential_category(std::string_view category)
{
    // These must match the names stored_category keeps, so "Zarn Theme Colors" rather than the
    // "Zarn" a caller may pass to jcolor_new.
    for (std::string_view main : {k_theme_category, std::string_view("Patching"), std::string_view("Toolbar"),
                                  std::string_view("Zarn Theme Colors"), std::string_view("Vorl Console")})
        if (category == main)
            return true;
    return false;
}

bool listed(const t_jcolor &c, bool essential)
{
    // Colours from fill_defaults have a null label, so they stay unlisted until jcolor_new gives
    // them one.
    if (!c.category || !c.label || !*c.label->name)
        return false;
    // A missing visibility reads as "", which passes the full list but fails the essential one.
    const std::string_view visibility = c.visibility ? c.visibility->name : "";
    if (essential)
        return is_essential_category(c.category->name) && visibility == "essential";
    return std::string_view(c.category->name) != "Unused" && visibility != "hidden";
}

}  // namespace

_dictionary *jcolor_get_categorized_labels(long essential)
{
    long count = 0;
    symbol **ids = nullptr;
    jcolor_getnames(&count, &ids);
    // Null means an empty registry; if the filter rejects every colour, the result is an empty
    // dictionary instead.
    if (count == 0)
        return nullptr;
    // The nested maps do the sorting, and the dictionaries are then filled in map order.
    std::map<std::string, std::map<std::string, std::string>, CategoryOrder> categories;
    for (long i = 0; i < count; ++i)
        if (const t_jcolor *c = jcolor_lookup(ids[i]); c && listed(*c, essential != 0))
            categories[c->category->name][c->label->name] = c->id->name;
    sysmem_freeptr(ids);
    _dictionary *result = dictionary_new();
    for (const auto &[category, labels] : categories) {
        _dictionary *inner = dictionary_new();
        for (const auto &[label, id] : labels)
            dictionary_appendstring(inner, gensym(label.c_str()), id.c_str());
        dictionary_appenddictionary(result, gensym(category.c_str()), reinterpret_cast<object *>(inner));
    }
    return result;
}
