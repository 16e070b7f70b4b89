// hashtab_internal.h: the hash-table calls that stay inside the system: the destructors, the entry
// objects, sorted walks, gathering into lists and the change of the slot count.
#pragma once

#include <atomic>

#include "kernel/containers/hashtab_slots.h"
#include "vorl/hashtab.h"

// Makes the classes "hashtab" and "hashtab_entry"; later calls do nothing. Tables cannot be made
// before it, nor before the class "linklist".
void hashtab_initclass();

// A table as hashtab_new makes it, whose slot block is made when its first key is stored: until then
// it costs its record alone and answers as an empty table. Null when the record cannot be had.
_hashtab *hashtab_new_lazy(long slotcount);

// The class destructor: frees every slot list (entries and owned values with them) and the slots.
void hashtab_free(_hashtab *x);
// 1 when the key is present, else 0.
long hashtab_hasentry(_hashtab *x, symbol *key);

// Gathers the entries into a list, sorts it with cmp(entry, entry) and calls fn(entry, arg) in that
// order; the _break form stops at fn's first nonzero answer. Both answer 0.
long hashtab_funall_sorted(_hashtab *x, linklist_item_fn fn, void *arg, linklist_cmp_fn cmp);
long hashtab_funall_sorted_break(_hashtab *x, linklist_item_fn fn, void *arg, linklist_cmp_fn cmp);
// Appends the values (tolinklist) or the entries (entriestolinklist), in walk order, to the list, or
// to a new one (flags 0: chuck it unless it is to own the items) when list is null. An empty table
// answers the list given.
_linklist *hashtab_tolinklist(_hashtab *x, _linklist *list);
_linklist *hashtab_entriestolinklist(_hashtab *x, _linklist *list);

// Adds the entry's key, value and flags to the table as a new entry, whether or not the key is there.
long hashtab_copyentry(_hashtab_entry *entry, _hashtab *table);

// The record behind hashtab_findfirst, and its test on an entry: the record's test on the value.
struct hashtab_test_record {
    linklist_item_fn test;
    void *arg;
};
long hashtab_cmpfn(void *entry, void *record);

// An entry with the flags 0 and no table.
_hashtab_entry *hashtab_entry_new(symbol *key, object *value);
// The entry destructor: frees the value as the entry's and its table's flags say.
void hashtab_entry_free(_hashtab_entry *x);
// Calls fn(value, arg) when the value is an object, whatever its ownership; a value the entry's or
// the table's flags call plain (bit 2) is never looked at.
void hashtab_entry_objfun(_hashtab_entry *x, linklist_item_fn fn, void *arg);
// Passes a message on to the value (with a null eighth value) when the value is an object that the
// entry's and the table's flags let receive messages: the method's answer, else null.
void *hashtab_entry_forward(_hashtab_entry *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5,
                            void *p6, void *p7);
void hashtab_entry_null(_hashtab_entry *x);

namespace vorl::hashtab {

// The classes made by hashtab_initclass; null before it.
vorlclass *table_class();
vorlclass *entry_class();

// A part made on first use and published in its field: the part already there, else the one make()
// answers (null when it cannot be had). Two threads that make one at once keep the first; the other
// is dropped.
template <typename T, typename Make, typename Drop>
T *made_once(T *&field, Make &&make, Drop &&drop)
{
    std::atomic_ref<T *> ref(field);
    T *part = ref.load(std::memory_order_acquire);
    if (part)
        return part;
    T *fresh = make();
    if (!fresh)
        return nullptr;
    if (ref.compare_exchange_strong(part, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
        return fresh;
    drop(fresh);
    return part;
}

// The slot count of a table made for the requested count: the default for 0 or less, an even count
// raised by one.
inline int64_t slot_count_for(long requested)
{
    if (requested <= 0)
        return HASHTAB_DEFAULT_SLOTCOUNT;
    return requested % 2 ? requested : requested + 1;
}

// The slot count of every class's method table: lookups of it are common enough to get a fast modulus.
inline constexpr int64_t kMethodTableSlotCount = 101;

// The slot of a key: its bits as an unsigned number modulo the slot count. The record has no room
// for a precomputed divisor, so the two counts nearly every table has (the default and the method
// tables') are divided by as constants, which the compiler turns into a multiplication; a division
// costs several times more and runs on every lookup.
inline int64_t slot_of(const _hashtab *x, const void *key)
{
    const auto bits = reinterpret_cast<uintptr_t>(key);
    switch (x->slotcount) {
    case HASHTAB_DEFAULT_SLOTCOUNT: return static_cast<int64_t>(bits % HASHTAB_DEFAULT_SLOTCOUNT);
    case kMethodTableSlotCount: return static_cast<int64_t>(bits % kMethodTableSlotCount);
    default: return static_cast<int64_t>(bits % static_cast<uint64_t>(x->slotcount));
    }
}

// The slot block, or null: a lazily made table publishes its block when its first key is stored,
// perhaps while another thread looks a key up.
inline _linklist **slots_of(const _hashtab *x)
{
    return std::atomic_ref(const_cast<_hashtab *>(x)->slots).load(std::memory_order_acquire);
}

// A slot's list, or null. The slot pointers are published with release stores, so that a reader on
// another thread sees a whole list.
inline _linklist *slot_list(const _hashtab *x, int64_t slot)
{
    return std::atomic_ref<_linklist *>(slots_of(x)[slot]).load(std::memory_order_acquire);
}

// Calls f(slot, list) for every slot that has a list, in index order.
template <typename F>
void for_each_slot_list(const _hashtab *x, F &&f)
{
    if (!x || !slots_of(x))
        return;
    for (int64_t slot = 0; slot < x->slotcount; ++slot)
        if (_linklist *list = slot_list(x, slot))
            f(slot, list);
}

// Whether a value carries an object header (the validity magic and a method list).
bool is_object(const void *value);

// Frees a value the flags say is owned: with sysmem_freeptr when either has the bit 4, else with
// freeobject when it is an object.
void release_value(object *value, int64_t entry_flags, int64_t table_flags);

// The entry of the key in its slot list (the earliest when stored twice), or null.
_hashtab_entry *find_entry(_hashtab *x, symbol *key);

// Whether the table's slot lists are read-only, so that their own searches and walks take no lock.
inline bool is_readonly(_hashtab *x) { return std::atomic_ref(x->readonly).load(std::memory_order_relaxed) != 0; }

// find_entry for a read-only table: a registered class's tables, looked up on every message and
// attribute access, are searched here without the calls through the list's general search.
inline _hashtab_entry *find_entry_readonly(const _hashtab *x, const symbol *key)
{
    if (!slots_of(x))
        return nullptr;
    const _linklist *list = slot_list(x, slot_of(x, key));
    for (const linklistelem *e = list ? list->head : nullptr; e; e = e->next)
        if (auto *entry = static_cast<_hashtab_entry *>(e->obj); entry && entry->key == key)
            return entry;
    return nullptr;
}

// Calls f(entry) for every entry of a read-only table, in the order of its walks (slot by slot, each
// list from its head), without the calls through the list's general walk.
template <typename F>
void for_each_entry_readonly(const _hashtab *x, F &&f)
{
    for_each_slot_list(x, [&f](int64_t, const _linklist *list) {
        for (const linklistelem *e = list->head; e; e = e->next)
            if (auto *entry = static_cast<_hashtab_entry *>(e->obj))
                f(entry);
    });
}

// Sets the value of every entry to null, so that freeing the table frees no value.
void null_all_values(_hashtab *x);

// A new table of slotcount slots stored under the key in the parent, which owns it; null when it
// cannot be made or stored.
_hashtab *store_new_table(_hashtab *parent, symbol *key, long slotcount);

// Reports a refused store of a present key.
void report_collision(symbol *key);

}  // namespace vorl::hashtab
