// indexmap.cpp: the numbered sequence with its reverse map. Entries are small memory blocks that the
// block of entry pointers and the table share; the data they point at is never the map's.
#include "kernel/containers/indexmap.h"

#include <atomic>
#include <cstring>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/base/method_cast.h"
#include "kernel/system/mutex.h"
#include "vorl/class.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t block_step = 100;
// The slot count asked of hashtab_new, which settles the real number by its own rule.
constexpr long table_slots = 1021;

std::atomic<vorlclass *> s_indexmap_class{nullptr};

using vorl::system::MutexGuard;

symbol *as_key(void *data) { return static_cast<symbol *>(data); }

// The entry block, table and count of an empty map.
void start_empty(indexmap *x)
{
    // The block starts with room for 100 pointers, all null, and a count of 0. Nothing here
    // touches the mutex, so indexmap_clear can rebuild the map while holding it.
    x->allocated = block_step;
    x->entries = static_cast<indexmap_entry **>(sysmem_newptrclear(sizeof(indexmap_entry *) * block_step));
    x->bydata = hashtab_new(table_slots);
    // The values are plain memory blocks cast to object pointers. With this flag,
    // hashtab_entry_forward never sends a message to one.
    hashtab_flags(x->bydata, HASHTAB_FLAG_NOT_OBJECT);
    x->count = 0;
}

// Frees every entry, the table and the block.
void free_contents(indexmap *x)
{
    // Entries are reached through the table, so this walk must come before the table is freed. It
    // nulls each value, leaving the table no pointer to a freed entry.
    hashtab_funall(x->bydata, indexmap_freeindexpointers, nullptr);
    hashtab_chuck(x->bydata);
    sysmem_freeptr(x->entries);
}

// Room for one more entry pointer, the new part of the block zeroed.
void make_room_for_one(indexmap *x)
{
    // Runs before count is raised: with count 100 and allocated 100, the block grows to 200
    // pointers.
    if (x->count < x->allocated)
        return;
    x->allocated += block_step;
    x->entries = static_cast<indexmap_entry **>(
        sysmem_resizeptrclear(x->entries, sizeof(indexmap_entry *) * static_cast<size_t>(x->allocated)));
}

// Gives the entries from position `from` on their positions as indexes.
void renumber_from(indexmap *x, int64_t from)
{
    for (int64_t i = from; i < x->count; ++i)
        x->entries[i]->index = i;
}

indexmap_entry *find(indexmap *x, void *data)
{
    object *entry = nullptr;
    hashtab_lookup(x->bydata, as_key(data), &entry);
    return reinterpret_cast<indexmap_entry *>(entry);
}

void store(indexmap *x, indexmap_entry *entry)
{
    hashtab_storeflags(x->bydata, as_key(entry->data), reinterpret_cast<object *>(entry), 0);
}

indexmap_entry *new_entry(void *data)
{
    // Zeroed memory gives mark 0, which indexmap_delete_multi relies on: an entry with a nonzero
    // mark is removed.
    auto *entry = static_cast<indexmap_entry *>(sysmem_newptrclear(sizeof(indexmap_entry)));
    if (entry)
        entry->data = data;
    return entry;
}

}  // namespace

void indexmap_initclass()
{
    if (s_indexmap_class.load(std::memory_order_acquire))
        return;
    // The release store pairs with the acquire load in indexmap_new, so a thread that sees the
    // pointer also sees the finished class.
    s_indexmap_class.store(class_new("indexmap", vorl::as_method(indexmap_new), vorl::as_method(indexmap_free),
                                     sizeof(indexmap), nullptr, 0),
                           std::memory_order_release);
}

indexmap *indexmap_new()
{
    auto *x = static_cast<indexmap *>(object_alloc(s_indexmap_class.load(std::memory_order_acquire)));
    if (!x)
        return nullptr;
    start_empty(x);
    systhread_mutex_new(&x->mutex, SYSTHREAD_MUTEX_NORMAL);
    return x;
}

void indexmap_free(indexmap *x)
{
    free_contents(x);
    systhread_mutex_free(x->mutex);
}

long indexmap_freeindexpointers(void *hashtab_entry, void *)
{
    auto *e = static_cast<_hashtab_entry *>(hashtab_entry);
    sysmem_freeptr(e->value);
    e->value = nullptr;
    return 0;
}

void indexmap_clear(indexmap *x)
{
    MutexGuard lock(x->mutex);
    // The mutex stays in place across the rebuild, so threads waiting on it find a valid, empty
    // map.
    free_contents(x);
    start_empty(x);
}

void indexmap_append(indexmap *x, void *data)
{
    MutexGuard lock(x->mutex);
    indexmap_entry *entry = new_entry(data);
    make_room_for_one(x);
    if (!entry || !x->entries)
        return;
    entry->index = x->count;
    x->entries[x->count++] = entry;
    store(x, entry);
}

void indexmap_insert(indexmap *x, long index, void *data)
{
    MutexGuard lock(x->mutex);
    indexmap_entry *entry = new_entry(data);
    make_room_for_one(x);
    if (!entry || !x->entries)
        return;
    // Inserting at 2 with count 5 moves the three pointers at 2 to 4 up to 3 to 5, into the room
    // made above.
    std::memmove(x->entries + index + 1, x->entries + index, sizeof(indexmap_entry *) * (x->count - index));
    x->entries[index] = entry;
    ++x->count;
    // Needs the raised count to reach the last entry, and also gives the new entry its index.
    renumber_from(x, index);
    store(x, entry);
}

long indexmap_delete(indexmap *x, void *data)
{
    MutexGuard lock(x->mutex);
    indexmap_entry *entry = find(x, data);
    if (!entry)
        return -1;
    hashtab_chuckkey(x->bydata, as_key(data));
    // The index is read before the entry is freed below; it says which gap to close. With count 5
    // and index 1, three pointers move down.
    const int64_t index = entry->index;
    std::memmove(x->entries + index, x->entries + index + 1, sizeof(indexmap_entry *) * (x->count - index - 1));
    --x->count;
    renumber_from(x, index);
    sysmem_freeptr(entry);
    return 0;
}

void *indexmap_delete_multi(indexmap *x, long n, void **datas)
{
    MutexGuard lock(x->mutex);
    // Marking first lets one pass close all gaps, instead of one shift for each removal. Data
    // named twice just marks the same entry again.
    for (long i = 0; i < n; ++i)
        if (indexmap_entry *entry = find(x, datas[i]); entry && entry->index < x->count)
            entry->mark = 1;
    int64_t kept = 0;
    for (int64_t i = 0; i < x->count; ++i) {
        indexmap_entry *entry = x->entries[i];
        if (entry->mark) {
            // The key comes from the entry, so it leaves the table before the entry is freed.
            hashtab_chuckkey(x->bydata, as_key(entry->data));
            sysmem_freeptr(entry);
            continue;
        }
        entry->index = kept;
        // kept never passes i, so no unread pointer is overwritten. With B marked in A, B, C, C
        // moves from 2 to 1.
        x->entries[kept++] = entry;
    }
    x->count = kept;
    return nullptr;
}

void *indexmap_datafromindex(indexmap *x, long index)
{
    return index >= 0 && index < x->count ? x->entries[index]->data : nullptr;
}

long indexmap_indexfromdata(indexmap *x, void *data, long *index)
{
    indexmap_entry *entry = find(x, data);
    if (!entry)
        return -1;
    *index = entry->index;
    return 0;
}

long indexmap_getsize(indexmap *x) { return x->count; }

void indexmap_sort(indexmap *x, linklist_cmp_fn cmp)
{
    _linklist *order = linklist_new();
    {
        MutexGuard lock(x->mutex);
        // The list holds the data rather than the entries, because cmp compares data.
        for (int64_t i = 0; i < x->count; ++i)
            linklist_append(order, x->entries[i]->data);
        // cmp runs with the mutex held and must not change this map.
        linklist_sort(order, cmp);
        int64_t i = 0;
        for (linklistelem *e = order->head; e; e = e->next, ++i) {
            // The table leads from data back to its entry, so the block can be overwritten in
            // place and no entry is made or freed.
            indexmap_entry *entry = find(x, e->obj);
            entry->index = i;
            x->entries[i] = entry;
        }
    }
    // Frees the list and its elements but leaves the data alone.
    linklist_chuck(order);
}
