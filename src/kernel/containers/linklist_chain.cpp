// linklist_chain.cpp: the chain of elements: making an element, linking it in and out, and finding
// elements by index or by item. Callers hold the list's lock.
#include "kernel/containers/linklist_detail.h"
#include "vorl/sysmem.h"

namespace vorl::containers {

static_assert(sizeof(linklistelem) == 40);

linklistelem *new_element(void *item)
{
    auto *e = static_cast<linklistelem *>(sysmem_newptr(sizeof(linklistelem)));
    if (e)
        *e = linklistelem{item, nullptr, nullptr, 0, 0};
    return e;
}

void attach(_linklist *x, linklistelem *e, linklistelem *before)
{
    // With before null, the left neighbour is the old tail. In an empty list both neighbours are
    // null, so the two assignments below make e head and tail at once.
    linklistelem *after = before ? before->prev : x->tail;
    e->prev = after;
    e->next = before;
    (after ? after->next : x->head) = e;
    (before ? before->prev : x->tail) = e;
}

void detach(_linklist *x, linklistelem *e)
{
    (e->prev ? e->prev->next : x->head) = e->next;
    (e->next ? e->next->prev : x->tail) = e->prev;
    // The neighbours are already joined, so a caller that reads ref->next after detaching e never
    // gets e back, even when e stood right after ref.
    e->prev = e->next = nullptr;
}

void insert(_linklist *x, linklistelem *e, linklistelem *before)
{
    attach(x, e, before);
    // Holding the write lock makes the plain read of the count enough; the store is atomic because
    // count_of reads without the lock.
    shared(x->count).store(x->count + 1, std::memory_order_relaxed);
}

void unlink(_linklist *x, linklistelem *e)
{
    detach(x, e);
    shared(x->count).store(x->count - 1, std::memory_order_relaxed);
    // element_holding dereferences the cursor, so it must not keep pointing at an element that is
    // about to be freed.
    auto cursor = shared(x->cursor);
    if (cursor.load(std::memory_order_relaxed) == e)
        cursor.store(nullptr, std::memory_order_relaxed);
}

linklistelem *element_at(_linklist *x, long index)
{
    if (index < 0)
        return nullptr;
    // An index past the end gives null: with three elements, index 3 steps off the tail, which
    // linklist_insertindex uses to insert at the end.
    linklistelem *e = x->head;
    for (; e && index > 0; --index)
        e = e->next;
    return e;
}

linklistelem *first_holding(_linklist *x, void *item)
{
    if (!item)
        return nullptr;
    for (linklistelem *e = x->head; e; e = e->next)
        if (e->obj == item)
            return e;
    return nullptr;
}

linklistelem *element_holding(_linklist *x, void *item)
{
    // This matters for duplicates: in A B A with the cursor on the last A, that one is found, not
    // the first, so stepping with linklist_next goes on from there.
    linklistelem *cursor = shared(x->cursor).load(std::memory_order_relaxed);
    if (item && cursor && cursor->obj == item)
        return cursor;
    return first_holding(x, item);
}

long index_of(_linklist *x, linklistelem *e)
{
    long index = 0;
    for (linklistelem *at = x->head; at; at = at->next, ++index)
        if (at == e)
            return index;
    return -1;
}

}  // namespace vorl::containers
