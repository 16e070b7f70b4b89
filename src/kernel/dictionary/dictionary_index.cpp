// dictionary_index.cpp: how a dictionary finds the entry of a key. A few entries are found by
// walking the entry list; past that the dictionary keeps an index in step with the list: an
// open-addressed table of entry pointers placed by their keys' addresses, held in the key table's
// owner word. The index only speeds the finding: when it cannot be made or grown the list is walked.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/system/pools.h"
#include "vorl/sysmem.h"

namespace vorl::dictionary {

namespace {

// Up to this many entries the list is walked: the index would cost more than it saves.
constexpr int64_t walked_entries = 8;

// The index's header; its cells follow it in the same block, as many as its capacity (a power of
// two), each an entry or null for an empty cell.
struct KeyIndex {
    int64_t shift;  // 64 less the bits of the capacity
    int64_t used;   // cells that hold an entry
};

_dictionary_entry **cells_of(const KeyIndex *x)
{
    return reinterpret_cast<_dictionary_entry **>(const_cast<KeyIndex *>(x) + 1);
}

KeyIndex *index_of(const _dictionary *d) { return d->keys ? static_cast<KeyIndex *>(d->keys->spare) : nullptr; }

uint64_t capacity_of(const KeyIndex *x) { return uint64_t{1} << (64 - x->shift); }

// The home cell of a key: its address, spread over the bits by a multiplicative hash.
uint64_t home_of(const KeyIndex *x, const symbol *key)
{
    return (reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> x->shift;
}

// The cell of the key, or the empty cell where it would go.
uint64_t cell_of(const KeyIndex *x, const symbol *key)
{
    const uint64_t mask = capacity_of(x) - 1;
    uint64_t cell = home_of(x, key);
    while (cells_of(x)[cell] && cells_of(x)[cell]->key != key)
        cell = (cell + 1) & mask;
    return cell;
}

void put(KeyIndex *x, _dictionary_entry *e)
{
    const uint64_t cell = cell_of(x, e->key);
    if (!cells_of(x)[cell])
        ++x->used;
    cells_of(x)[cell] = e;
}

// An empty index with room for twice the entries (at least 16 cells), or null.
KeyIndex *new_index(int64_t entries)
{
    const uint64_t capacity = std::bit_ceil(static_cast<uint64_t>(std::max<int64_t>(entries * 2, 16)));
    auto *x = static_cast<KeyIndex *>(sysmem_newptrclear(sizeof(KeyIndex) + capacity * sizeof(_dictionary_entry *)));
    if (x)
        x->shift = 64 - std::countr_zero(capacity);
    return x;
}

void set_index(_dictionary *d, KeyIndex *x) { d->keys->spare = x; }

// Builds the index of every entry of the list anew, alongside the dictionary, or drops it when the
// room cannot be had.
void rebuild(_dictionary *d)
{
    const auto alongside = vorl::system::pool::ScopedSet::alongside(d);
    KeyIndex *x = new_index(linklist_getsize(d->entries));
    if (x)
        for (linklistelem *e = d->entries->head; e; e = e->next)
            if (e->obj)
                put(x, static_cast<_dictionary_entry *>(e->obj));
    free_index(d->keys);
    set_index(d, x);
}

}  // namespace

_dictionary_entry *find(_dictionary *d, symbol *key)
{
    if (const KeyIndex *x = index_of(d))
        return cells_of(x)[cell_of(x, key)];
    if (!d->entries)
        return nullptr;
    for (linklistelem *e = d->entries->head; e; e = e->next) {
        auto *entry = static_cast<_dictionary_entry *>(e->obj);
        if (entry && entry->key == key)
            return entry;
    }
    return nullptr;
}

void index_entry(_dictionary *d, _dictionary_entry *e)
{
    KeyIndex *x = index_of(d);
    if (!x) {
        if (linklist_getsize(d->entries) > walked_entries)
            rebuild(d);
        return;
    }
    // Filled to three quarters, the index is made again twice as large.
    if (4 * (x->used + 1) > 3 * static_cast<int64_t>(capacity_of(x)))
        rebuild(d);
    else
        put(x, e);
}

void unindex_entry(_dictionary *d, _dictionary_entry *e)
{
    KeyIndex *x = index_of(d);
    if (!x)
        return;
    const uint64_t mask = capacity_of(x) - 1;
    _dictionary_entry **cells = cells_of(x);
    uint64_t hole = cell_of(x, e->key);
    if (cells[hole] != e)
        return;
    // Later cells of the same run move back into the hole when their home does not lie between the
    // hole and them, so that every entry stays reachable from its home without markers.
    for (uint64_t cell = (hole + 1) & mask; cells[cell]; cell = (cell + 1) & mask) {
        const uint64_t home = home_of(x, cells[cell]->key);
        if (((cell - home) & mask) >= ((cell - hole) & mask)) {
            cells[hole] = cells[cell];
            hole = cell;
        }
    }
    cells[hole] = nullptr;
    --x->used;
}

void free_index(_hashtab *keys)
{
    if (!keys)
        return;
    sysmem_freeptr(keys->spare);
    keys->spare = nullptr;
}

}  // namespace vorl::dictionary
