// patcher_defaults.cpp: values kept per patcher by key, found from a patcher up through its parents to
// the values kept for every patcher.
#include <map>
#include <vector>

#include "prefs/defaults/defaults_state.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace {

// key -> patcher -> values; the patcher -1 holds the values for every patcher.
std::map<symbol *, std::map<object *, std::vector<atom>>> &keyed()
{
    static std::map<symbol *, std::map<object *, std::vector<atom>>> table;
    return table;
}

object *every_patcher() { return reinterpret_cast<object *>(-1); }

}  // namespace

long patcher_setdefault(object *patcher, symbol *key, long ac, atom *av)
{
    if (!key || ac < 0 || (ac > 0 && !av))
        return -1;
    keyed()[key][patcher] = std::vector<atom>(av, av + ac);
    return 0;
}

long patcher_getdefault(object *patcher, symbol *key, long *ac, atom *av)
{
    auto table = key ? keyed().find(key) : keyed().end();
    if (table == keyed().end())
        return -1;
    const std::vector<atom> *found = nullptr;
    // A patcher's parent is asked only while the walk has a patcher.
    for (object *p = patcher; p && p != every_patcher() && !found; p = object_attr_getobj(p, gensym("parentpatcher")))
        if (auto at = table->second.find(p); at != table->second.end())
            found = &at->second;
    if (!found)
        if (auto at = table->second.find(every_patcher()); at != table->second.end())
            found = &at->second;
    if (!found)
        return -1;
    if (ac)
        *ac = static_cast<long>(found->size());
    if (av)
        std::copy(found->begin(), found->end(), av);
    return 0;
}

long patcher_removedefault(object *patcher, symbol *key)
{
    auto table = key ? keyed().find(key) : keyed().end();
    if (table == keyed().end() || table->second.erase(patcher) == 0)
        return -1;
    return 0;
}

void vorl::prefs::patcher_defaults_forget(object *patcher)
{
    // A later patcher made at the same address must not find the freed one's values.
    for (auto &[key, patchers] : keyed())
        patchers.erase(patcher);
}
