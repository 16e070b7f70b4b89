// dictionary_walk.h: what a writer of a dictionary's text forms (the JSON writer) needs of the kernel
// beyond the exported calls: holding a dictionary's lock and walking its entries in order under it.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/linklist.h"

namespace vorl::dictionary {

// Holds the dictionary's mutex for a scope while the dictionary is in locking mode.
class Lock {
public:
    explicit Lock(_dictionary *d);
    ~Lock();
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;
    // Whether the mutex is held (the dictionary was in locking mode).
    bool held() const { return mutex_ != nullptr; }

private:
    void *mutex_;
};

// Calls f(entry) for each entry in insertion order under the dictionary's lock, without the walk
// machinery of the entry list: f must not add or remove entries. The next element is fetched into
// the cache while f runs, since the elements of large documents lie far apart in memory.
template <typename F>
void for_each_entry(_dictionary *d, F &&f)
{
    Lock hold(d);
    for (linklistelem *e = d->entries ? d->entries->head : nullptr; e;) {
        linklistelem *const next = e->next;
        if (next)
            __builtin_prefetch(next);
        if (e->obj)
            f(static_cast<_dictionary_entry *>(e->obj));
        e = next;
    }
}

}  // namespace vorl::dictionary
