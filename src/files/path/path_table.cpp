// path_table.cpp: the path table. Slot i holds the registered object whose identifier is -i; slot 0 is
// never used. Registration grows the table by 512 slots when none is free, up to slot 32767; objects
// stay registered until the process ends. Every access holds the table's mutex, which is recursive
// because filling an object's cached name may ask for another folder's name.
//
// Finding an equal object compares only the slots whose key is the object's key (and those whose key
// is not known yet), in slot order: only they can be equal, so the first hit is the one a scan of
// every slot would find.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "files/path/pathobject.h"
#include "vorl/post.h"

namespace {

constexpr long initial_slots = 1024;
constexpr long growth_slots = 512;
constexpr long highest_slot = 32767;

std::recursive_mutex s_path_table_mutex;
std::vector<std::unique_ptr<pathobject>> s_path_table(initial_slots);
long s_path_maxindex = 0;
long s_first_free = 1;  // no slot below it is free: slots are never emptied
bool s_too_many_posted = false;

// The slots by key, each list ascending; slots whose key is missing are listed under null.
std::unordered_map<const symbol *, std::vector<long>> s_slots_by_key;

void index_slot(long index, const symbol *key)
{
    std::vector<long> &slots = s_slots_by_key[key];
    slots.insert(std::lower_bound(slots.begin(), slots.end(), index), index);
}

void unindex_slot(long index, const symbol *key)
{
    const auto found = s_slots_by_key.find(key);
    if (found == s_slots_by_key.end())
        return;
    std::vector<long> &slots = found->second;
    const auto at = std::lower_bound(slots.begin(), slots.end(), index);
    if (at != slots.end() && *at == index)
        slots.erase(at);
}

// The slots that may be equal to an object of that key, ascending.
std::vector<long> candidate_slots(const symbol *key)
{
    std::vector<long> out;
    const auto keyed = s_slots_by_key.find(key);
    const auto keyless = s_slots_by_key.find(nullptr);
    const std::vector<long> none;
    const std::vector<long> &a = keyed == s_slots_by_key.end() ? none : keyed->second;
    const std::vector<long> &b = keyless == s_slots_by_key.end() ? none : keyless->second;
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

}  // namespace

long path_table_maxindex()
{
    std::lock_guard lock(s_path_table_mutex);
    return s_path_maxindex;
}

short pathobject_lookup(pathobject *x)
{
    if (!x)
        return 0;
    std::lock_guard lock(s_path_table_mutex);
    if (x->id)
        return x->id;
    if (pathobject_fillname(x) != VORL_ERR_NONE)
        return 0;
    for (const long i : candidate_slots(x->key)) {
        pathobject *slot = s_path_table[static_cast<size_t>(i)].get();
        const symbol *old_key = slot->key;
        const long equal = pathobject_equal(x, slot);
        if (slot->key != old_key) {
            unindex_slot(i, old_key);
            index_slot(i, slot->key);
        }
        if (equal) {
            x->id = static_cast<short>(-i);
            return x->id;
        }
        if (!x->key)
            return 0;
    }
    return 0;
}

short path_newfrompathobject(pathobject *x)
{
    if (!x)
        return 0;
    auto copy = std::make_unique<pathobject>(*x);
    std::lock_guard lock(s_path_table_mutex);
    for (;;) {
        for (long i = s_first_free; i < static_cast<long>(s_path_table.size()); ++i) {
            if (s_path_table[static_cast<size_t>(i)])
                continue;
            s_first_free = i;
            if (i > highest_slot) {
                if (!s_too_many_posted)
                    error("attempt to add too many items (%ld) to the search path", highest_slot + 1);
                s_too_many_posted = true;
                return 0;
            }
            copy->id = x->id = static_cast<short>(-i);
            pathobject_fillname(copy.get());
            index_slot(i, copy->key);
            s_path_table[static_cast<size_t>(i)] = std::move(copy);
            s_path_maxindex = std::max(s_path_maxindex, i);
            return x->id;
        }
        s_path_table.resize(s_path_table.size() + growth_slots);
    }
}

short pathobject_genpath_pack(pathobject *x)
{
    if (!x)
        return 0;
    if (x->id)
        return x->id;
    std::lock_guard lock(s_path_table_mutex);
    const short found = pathobject_lookup(x);
    return found ? found : path_newfrompathobject(x);
}

short pathobject_genpath_dir(pathobject *x) { return pathobject_genpath_pack(x); }

vorl_err path_resolve(short path, pathobject *out)
{
    if (path == 0)
        path = path_getdefault();
    if (path >= 0 || !out)
        return VORL_ERR_GENERIC;
    const long index = -path;
    std::lock_guard lock(s_path_table_mutex);
    if (index >= static_cast<long>(s_path_table.size()))
        return VORL_ERR_GENERIC;
    const pathobject *slot = s_path_table[static_cast<size_t>(index)].get();
    if (!slot) {
        cpost("path_indexlookup: NULL pointer at %ld", index);
        return VORL_ERR_GENERIC;
    }
    *out = *slot;
    return VORL_ERR_NONE;
}
