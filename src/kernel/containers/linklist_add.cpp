// linklist_add.cpp: adding items (at the end, at an index, in order, next to another item) and moving
// an item next to another. New elements are made before the lock is taken.
#include "kernel/containers/linklist_detail.h"
#include "kernel/containers/linklist_internal.h"
#include "vorl/sysmem.h"

using namespace vorl::containers;

namespace {

// Links a new element for the item in before the element that `where` picks under the write lock
// (null: at the end). `where` answers false to refuse; the result is the new element, or null.
template <class Where>
linklistelem *add_before(_linklist *x, void *item, Where where)
{
    if (!x)
        return nullptr;
    linklistelem *e = new_element(item);
    if (!e)
        return nullptr;
    {
        ListLock lock(x, Access::write);
        linklistelem *before = nullptr;
        if (where(before)) {
            insert(x, e, before);
            return e;
        }
    }
    sysmem_freeptr(e);
    return nullptr;
}

// Moves the element holding item next to the one holding refitem: just before it, or just after.
linklistelem *move_next_to(_linklist *x, void *item, void *refitem, bool after)
{
    if (!x)
        return nullptr;
    ListLock lock(x, Access::write);
    linklistelem *e = element_holding(x, item);
    linklistelem *ref = element_holding(x, refitem);
    if (!e || !ref)
        return nullptr;
    if (e != ref) {
        detach(x, e);
        attach(x, e, after ? ref->next : ref);
    }
    return e;
}

linklistelem *add_next_to(_linklist *x, void *item, void *refitem, bool after)
{
    return add_before(x, item, [&](linklistelem *&before) {
        linklistelem *ref = element_holding(x, refitem);
        before = ref && after ? ref->next : ref;
        return ref != nullptr;
    });
}

}  // namespace

long linklist_append(_linklist *x, void *item)
{
    long count = -1;
    add_before(x, item, [&](linklistelem *&) {
        count = count_of(x) + 1;
        return true;
    });
    return count;
}

long linklist_insertindex(_linklist *x, void *item, long index)
{
    long at = -1;
    add_before(x, item, [&](linklistelem *&before) {
        at = index <= 0 ? 0 : index < count_of(x) ? index : count_of(x);
        before = element_at(x, at);
        return true;
    });
    return at;
}

long linklist_insert_sorted(_linklist *x, void *item, linklist_cmp_fn cmp)
{
    long at = -1;
    add_before(x, item, [&](linklistelem *&before) {
        at = 0;
        for (before = x->head; before && !(cmp && cmp(item, before->obj)); before = before->next)
            ++at;
        return true;
    });
    return at;
}

linklistelem *linklist_insertafterobjptr(_linklist *x, void *item, void *refitem)
{
    return add_next_to(x, item, refitem, true);
}

linklistelem *linklist_insertbeforeobjptr(_linklist *x, void *item, void *refitem)
{
    return add_next_to(x, item, refitem, false);
}

void linklist_append_unique(_linklist *x, void *item)
{
    add_before(x, item, [&](linklistelem *&) {
        if (item)
            return element_holding(x, item) == nullptr;
        linklistelem *cursor = shared(x->cursor).load(std::memory_order_relaxed);
        return !(cursor && cursor->obj == nullptr);
    });
}

linklistelem *linklist_moveafterobjptr(_linklist *x, void *item, void *refitem)
{
    return move_next_to(x, item, refitem, true);
}

linklistelem *linklist_movebeforeobjptr(_linklist *x, void *item, void *refitem)
{
    return move_next_to(x, item, refitem, false);
}
