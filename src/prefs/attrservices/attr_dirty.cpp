// attr_dirty.cpp: whether an attribute must count as changed from the values that a transform leaves
// (the table "transform-defaults.json" on the search path gives them per class and attribute), and
// whether a frozen attribute still holds its frozen value.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "files/path/path_lists.h"
#include "kernel/base/owned_atoms.h"
#include "vorl/attribute.h"
#include "vorl/attrservices.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/registry.h"

namespace {

_dictionary *s_transform_defaults = nullptr;
// The search path's state when the table was last looked for in vain: it is looked for again only once
// the search path has changed, not at every question.
bool s_missing_known = false;
uint64_t s_missing_generation = 0;

_dictionary *transform_defaults()
{
    if (s_transform_defaults)
        return s_transform_defaults;
    const uint64_t generation = path_search_generation();
    if (s_missing_known && generation == s_missing_generation)
        return nullptr;
    char name[VORL_PATH_CHARS] = "transform-defaults.json";
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended(name, &path, &type, nullptr, 0) == 0)
        dictionary_read(name, path, &s_transform_defaults);
    s_missing_known = !s_transform_defaults;
    s_missing_generation = generation;
    return s_transform_defaults;
}

bool is_number(const atom &a) { return a.type == AT_LONG || a.type == AT_FLOAT; }

bool same_as_default(const atom &value, const atom &entry)
{
    static symbol *const any_unique = gensym("##uniqueid##");
    if (entry.type == AT_SYMBOL && atom_getsym(&entry) == any_unique)
        return value.type == AT_SYMBOL && symbol_is_unique(atom_getsym(&value));
    if ((value.type == AT_FLOAT || entry.type == AT_FLOAT) && is_number(value) && is_number(entry))
        return std::fabs(atom_getfloat(&value) - atom_getfloat(&entry)) <= 1e-7;
    return atom_equal(&value, &entry) != 0;
}

}  // namespace

long object_attr_getdirty(object *x, symbol *name)
{
    auto *attr = x && name ? static_cast<_attr *>(object_attr_get(x, name)) : nullptr;
    if (!attr || !(attr_getflags(attr) & ATTR_CHANGED))
        return 0;
    _dictionary *table = transform_defaults();
    vorl::owned_atoms value;
    object_attr_getvalueof(x, name, &value.ac, &value.av);
    if (value.ac <= 0 || !value.av)
        return 0;
    if (object_attr_frozen(x, name))
        return 1;
    object *entries = nullptr;
    if (!table || dictionary_getdictionary(table, object_classname(x), &entries) != 0 || !entries)
        return 1;
    vorl::owned_atoms defaults;
    if (dictionary_copyatoms_ext(reinterpret_cast<_dictionary *>(entries), name, 1, &defaults.ac, &defaults.av) != 0 ||
        defaults.ac != value.ac)
        return 1;
    for (long i = 0; i < value.ac; ++i)
        if (!same_as_default(value.av[i], defaults.av[i]))
            return 1;
    return 0;
}

long frozen_comparevalue(object *x, symbol *name)
{
    static symbol *const freezevalue = gensym("freezevalue");
    if (!x || !name || !object_attr_frozen(x, name))
        return 0;
    vorl::owned_atoms frozen, current;
    if (object_attr_attr_getvalueof(x, name, freezevalue, &frozen.ac, &frozen.av) != 0 ||
        object_attr_getvalueof(x, name, &current.ac, &current.av) != 0 || !frozen.av || !current.av ||
        frozen.ac != current.ac)
        return 0;
    for (long i = 0; i < frozen.ac; ++i)
        if (!atom_equal(frozen.av + i, current.av + i))
            return 0;
    return 1;
}
