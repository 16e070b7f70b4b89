// dictionary_keys.cpp: the dictionary as a whole: its keys and their count,
// removing entries, clearing and walking in insertion order.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "kernel/containers/atomarray_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

using namespace vorl::dictionary;

namespace {

// Takes the entry out of the key table and the order; the entry object is the caller's.
void unlink_entry(_dictionary *d, _dictionary_entry *e)
{
    tell_clients(d, _common_symbols->s_hashtab_entry_free, e->key);
    unindex_entry(d, e);
    linklist_chuckobject(d->entries, e);
}

void remove_entry(_dictionary *d, _dictionary_entry *e)
{
    unlink_entry(d, e);
    freeobject(&e->ob);
}

// Removes the list element at index; an owned object it held is freed after the array's lock.
void remove_element(_atomarray *array, long index)
{
    atom removed{};
    {
        vorl::atomarray::WriteLock hold(array);
        removed = array->atoms[index];
        atomarray_deleteindex_nolock(array, index, 0);
    }
    if ((array->flags & ATOMARRAY_FLAG_FREECHILDREN) && vorl::atomarray::holds_freeable(removed))
        freeobject(removed.value.obj);
}

// Sorts a few elements stably without a buffer.
template <typename T, typename Less>
void insertion_sort(T *first, T *last, Less less)
{
    for (T *i = first + 1; i < last; ++i) {
        T moving = *i;
        T *j = i;
        for (; j > first && less(moving, *(j - 1)); --j)
            *j = *(j - 1);
        *j = moving;
    }
}

constexpr long kFewKeys = 16;

}  // namespace

long dictionary_hasentry(_dictionary *d, symbol *key)
{
    if (!d)
        return 0;
    Lock hold(d);
    return find(d, key) != nullptr;
}

long dictionary_getentrycount(_dictionary *d)
{
    if (!d)
        return 0;
    Lock hold(d);
    return entry_count(d);
}

vorl_err dictionary_getkeys(_dictionary *d, long *count, symbol ***keys)
{
    if (!d || !count || !keys)
        return VORL_ERR_GENERIC;
    Lock hold(d);
    *count = 0;
    *keys = nullptr;
    const long n = entry_count(d);
    if (n <= 0)
        return VORL_ERR_NONE;
    // The key table's order: slot by slot, and within a slot in the order of the entries. A box's
    // handful of keys (asked for on every load) is placed on the stack and sorted in place; only a
    // longer dictionary takes a vector and the library's stable sort, whose buffer is allocated.
    using Placed = std::pair<uint64_t, symbol *>;
    std::array<Placed, kFewKeys> few;
    std::vector<Placed> many(n > kFewKeys ? static_cast<size_t>(n) : 0);
    Placed *placed = n > kFewKeys ? many.data() : few.data();
    const auto slots = static_cast<uint64_t>(slot_count(d));
    long filled = 0;
    for_each_entry(d, [&](_dictionary_entry *e) {
        if (filled < n)
            placed[filled++] = {reinterpret_cast<uintptr_t>(e->key) % slots, e->key};
    });
    if (filled == 0)
        return VORL_ERR_NONE;
    const auto by_slot = [](const Placed &a, const Placed &b) { return a.first < b.first; };
    if (filled > kFewKeys)
        std::stable_sort(placed, placed + filled, by_slot);
    else
        insertion_sort(placed, placed + filled, by_slot);
    *keys = static_cast<symbol **>(sysmem_newptr(filled * static_cast<long>(sizeof(symbol *))));
    if (!*keys)
        return VORL_ERR_NONE;
    for (long i = 0; i < filled; ++i)
        (*keys)[(*count)++] = placed[i].second;
    return VORL_ERR_NONE;
}

vorl_err dictionary_getkeys_ordered(_dictionary *d, long *count, symbol ***keys)
{
    if (!d || !count || !keys)
        return VORL_ERR_GENERIC;
    Lock hold(d);
    *count = linklist_getsize(d->entries);
    *keys = *count ? static_cast<symbol **>(sysmem_newptr(static_cast<size_t>(*count) * sizeof(symbol *))) : nullptr;
    if (*count && !*keys) {
        *count = 0;
        return VORL_ERR_GENERIC;
    }
    long i = 0;
    for_each_entry(d, [&](_dictionary_entry *e) { (*keys)[i++] = e->key; });
    *count = i;
    return VORL_ERR_NONE;
}

void dictionary_freekeys(_dictionary *, long, symbol **keys)
{
    if (keys)
        sysmem_freeptr(keys);
}

vorl_err dictionary_deleteentry_ex(_dictionary *d, symbol *key, long index)
{
    return with_found(d, key, [&](_dictionary_entry &e, Lock &) {
        _atomarray *array = (e.flags & DICTIONARY_ENTRY_MEMORY) ? nullptr : atomarray_of(e.value);
        if (index < 0 || !array || atomarray_getsize(array) < 2) {
            remove_entry(d, &e);
            return VORL_ERR_NONE;
        }
        if (index >= atomarray_getsize(array))
            return VORL_ERR_GENERIC;
        remove_element(array, index);
        return VORL_ERR_NONE;
    });
}

vorl_err dictionary_deleteentry(_dictionary *d, symbol *key) { return dictionary_deleteentry_ex(d, key, -1); }

vorl_err dictionary_chuckentry(_dictionary *d, symbol *key)
{
    return with_found(d, key, [&](_dictionary_entry &e, Lock &) {
        unlink_entry(d, &e);
        atom_setlong(&e.value, 0);
        freeobject(&e.ob);
        return VORL_ERR_NONE;
    });
}

vorl_err dictionary_clear(_dictionary *d)
{
    if (!d)
        return VORL_ERR_GENERIC;
    Lock hold(d);
    free_parts(d);
    // Clients of the old key table heard "hashtab_free": they attach to the new one.
    make_parts(d);
    return VORL_ERR_NONE;
}

void dictionary_funall(_dictionary *d, method fn, void *arg)
{
    if (!d || !fn)
        return;
    Lock hold(d);
    linklist_funall(d->entries, reinterpret_cast<linklist_item_fn>(reinterpret_cast<void (*)()>(fn)), arg);
}
