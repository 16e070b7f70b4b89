// linklist_detail.h: what the list's own files share: atomic views of the fields that are read
// outside the lock, the lock guard, linking and finding elements, and removal that respects walks.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "vorl/linklist.h"

namespace vorl::containers {

// Fields that some thread reads without the lock (the count, the walk count and the walk's element,
// the cursor, the lock and its use) are always accessed through this view.
template <class T>
std::atomic_ref<T> shared(T &field)
{
    return std::atomic_ref<T>(field);
}

inline int64_t count_of(_linklist *x) { return shared(x->count).load(std::memory_order_relaxed); }

enum class Access { read, write };

// Holds the list's lock for reading or writing, as the list's kind of lock and readonly flag say,
// and releases exactly what it took.
class ListLock {
public:
    ListLock(_linklist *x, Access access) : x_(x), access_(access) { lock(); }
    ~ListLock() { unlock(); }
    ListLock(const ListLock &) = delete;
    ListLock &operator=(const ListLock &) = delete;

    void lock();
    void unlock();

private:
    _linklist *x_;
    Access access_;
    void *held_ = nullptr;
};

// Makes the lock that x->locktype names (kinds other than 0 and 1 have none); false when it fails.
bool make_lock(_linklist *x);
void free_lock(_linklist *x);

// A new unlinked element holding the item, or null (the allocator logs the failure).
linklistelem *new_element(void *item);

// Linking, with the write lock held. attach links e in before `before` (at the end for null) and
// detach takes it out of the chain; neither changes the count. insert and unlink also keep the count
// and, for unlink, the cursor.
void attach(_linklist *x, linklistelem *e, linklistelem *before);
void detach(_linklist *x, linklistelem *e);
void insert(_linklist *x, linklistelem *e, linklistelem *before);
void unlink(_linklist *x, linklistelem *e);

// Lookups, with a lock held. element_at counts every element; element_holding tries the cursor's
// element first and never looks for a null item; first_holding searches from the head only.
linklistelem *element_at(_linklist *x, long index);
linklistelem *element_holding(_linklist *x, void *item);
// The elements element_holding gives for two items, found in one walk, so that moving items one by one
// next to others (an undone restacking) costs one pass a move.
void elements_holding(_linklist *x, void *a, void *b, linklistelem *&ea, linklistelem *&eb);
linklistelem *first_holding(_linklist *x, void *item);
long index_of(_linklist *x, linklistelem *e);

// What removals leave to be freed once the lock is released, so that an item's free function may use
// the list: elements taken out of the chain, with their items, and items taken out of elements that
// stay in the chain until the walks end. Freed when released or destroyed.
class Leftovers {
public:
    explicit Leftovers(bool free_items) : free_items_(free_items) {}
    ~Leftovers() { release(); }
    Leftovers(const Leftovers &) = delete;
    Leftovers &operator=(const Leftovers &) = delete;

    // Elements from first to last, linked by next, already out of x's chain.
    void add_elements(_linklist *x, linklistelem *first, linklistelem *last);
    // Takes the item out of an element that stays in x's chain.
    void add_item(_linklist *x, linklistelem *e);
    void release();

private:
    enum class Disposal { keep, object, memory };
    Disposal disposal_of(int64_t element_flags) const;
    static void dispose(void *item, Disposal how);

    bool free_items_;
    int64_t list_flags_ = 0;
    linklistelem *first_ = nullptr;
    linklistelem *last_ = nullptr;
    std::vector<std::pair<void *, Disposal>> items_;
};

// Takes e out of x, with the write lock held: at once when no walk can still reach it, otherwise by
// taking its item out and marking it to be unlinked when the walks end. True when unlinked now;
// false also for an element already marked.
bool remove_element(_linklist *x, linklistelem *e, Leftovers &rest);
// With the write lock held and no walk running: hands every marked element to rest.
void take_waiting(_linklist *x, Leftovers &rest);
// Removes every element, as linklist_clear (free_items) or linklist_chuck.
void clear_list(_linklist *x, bool free_items);

}  // namespace vorl::containers
