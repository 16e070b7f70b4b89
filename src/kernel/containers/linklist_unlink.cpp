// linklist_unlink.cpp: taking elements out of a list. Elements that a running walk may still reach
// stay in existence, emptied and marked, until the last walk ends; items and elements are freed only
// after the list's lock is released, so that an item's free function may use the list.
#include <mutex>

#include "kernel/containers/linklist_detail.h"
#include "vorl/sysmem.h"

namespace vorl::containers {

namespace {

// Chains emptied by a clear while walks ran: out of their list, yet still walked on, they wait here
// until the list's last walk ends.
struct Orphans {
    _linklist *list;
    linklistelem *first;
    linklistelem *last;
};

std::mutex g_orphans_mutex;
std::vector<Orphans> g_orphans;

void keep_orphans(_linklist *x, linklistelem *first, linklistelem *last)
{
    std::lock_guard guard(g_orphans_mutex);
    g_orphans.push_back({x, first, last});
}

void take_orphans(_linklist *x, Leftovers &rest)
{
    std::lock_guard guard(g_orphans_mutex);
    std::erase_if(g_orphans, [&](const Orphans &o) {
        if (o.list != x)
            return false;
        rest.add_elements(x, o.first, o.last);
        return true;
    });
}

// With a single walk running, the element it is handling may go at once: the walk already holds the
// next one. With more walks, one may hold any element as its next, so every removal waits.
bool may_unlink_now(_linklist *x, linklistelem *e)
{
    const int32_t walks = shared(x->iterating).load(std::memory_order_relaxed);
    return walks == 0 || (walks == 1 && shared(x->iter_elem).load(std::memory_order_relaxed) == e);
}

}  // namespace

Leftovers::Disposal Leftovers::disposal_of(int64_t element_flags) const
{
    if (!free_items_ || ((list_flags_ | element_flags) & 3))
        return Disposal::keep;
    return list_flags_ & 4 ? Disposal::memory : Disposal::object;
}

void Leftovers::dispose(void *item, Disposal how)
{
    if (!item || how == Disposal::keep)
        return;
    if (how == Disposal::memory)
        sysmem_freeptr(item);
    else
        freeobject(static_cast<object *>(item));
}

void Leftovers::add_elements(_linklist *x, linklistelem *first, linklistelem *last)
{
    list_flags_ = x->flags;
    (last_ ? last_->next : first_) = first;
    last_ = last;
    last_->next = nullptr;
}

void Leftovers::add_item(_linklist *x, linklistelem *e)
{
    list_flags_ = x->flags;
    const Disposal how = disposal_of(e->flags);
    if (e->obj && how != Disposal::keep)
        items_.emplace_back(e->obj, how);
    e->obj = nullptr;
}

void Leftovers::release()
{
    for (linklistelem *e = first_, *next; e; e = next) {
        next = e->next;
        dispose(e->obj, disposal_of(e->flags));
        sysmem_freeptr(e);
    }
    first_ = last_ = nullptr;
    for (auto [item, how] : items_)
        dispose(item, how);
    items_.clear();
}

bool remove_element(_linklist *x, linklistelem *e, Leftovers &rest)
{
    if (e->pending_free)
        return false;
    if (may_unlink_now(x, e)) {
        unlink(x, e);
        rest.add_elements(x, e, e);
        return true;
    }
    rest.add_item(x, e);
    e->pending_free = 1;
    x->pending_free = 1;
    return false;
}

void take_waiting(_linklist *x, Leftovers &rest)
{
    if (!x->pending_free)
        return;
    x->pending_free = 0;
    for (linklistelem *e = x->head, *next; e; e = next) {
        next = e->next;
        if (e->pending_free) {
            unlink(x, e);
            rest.add_elements(x, e, e);
        }
    }
    take_orphans(x, rest);
}

void clear_list(_linklist *x, bool free_items)
{
    Leftovers rest(free_items);  // freed after the lock below is released
    ListLock lock(x, Access::write);
    if (shared(x->iterating).load(std::memory_order_relaxed) == 0) {
        take_waiting(x, rest);
        if (x->head)
            rest.add_elements(x, x->head, x->tail);
    } else {
        for (linklistelem *e = x->head, *next; e; e = next) {
            next = e->next;
            remove_element(x, e, rest);
        }
        if (x->head)
            keep_orphans(x, x->head, x->tail);
    }
    x->head = x->tail = nullptr;
    shared(x->count).store(0, std::memory_order_relaxed);
    shared(x->cursor).store(nullptr, std::memory_order_relaxed);
    shared(x->iter_elem).store(nullptr, std::memory_order_relaxed);
}

}  // namespace vorl::containers
