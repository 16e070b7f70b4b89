// linklist_edit.cpp: changing a list: adding items (new elements are made before the lock is taken),
// removing them ("chuck" keeps the item, "delete" and "clear" free it as the ownership flags say) and
// reordering them.
#include "kernel/containers/linklist_build.h"
#include "kernel/containers/linklist_detail.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/symbols/symtab.h"
#include "vorl/random.h"
#include "vorl/sysmem.h"

using namespace vorl::containers;

// Adding items (at the end, at an index, in order, next to another item) and moving
// an item next to another. New elements are made before the lock is taken.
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
    linklistelem *e = nullptr;
    linklistelem *ref = nullptr;
    elements_holding(x, item, refitem, e, ref);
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

long linklist_append_unshared(_linklist *x, void *item)
{
    linklistelem *e = x ? new_element(item) : nullptr;
    if (!e)
        return -1;
    insert(x, e, nullptr);
    return count_of(x);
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

// Removing elements by index, by item or by element, and clearing the list.
// "chuck" removes without freeing the item; "delete" and "clear" free it as the ownership flags say.
namespace {

// Removes the element at the index, or the first holding the item, under the write lock; the item
// is freed (when free_items says so) once the lock is released.
long remove_index(_linklist *x, long index, bool free_items)
{
    if (!x)
        return -1;
    Leftovers rest(free_items);
    ListLock lock(x, Access::write);
    linklistelem *e = element_at(x, index);
    return e && remove_element(x, e, rest) ? index : -1;
}

long remove_item(_linklist *x, void *item, bool free_items)
{
    if (!x)
        return -1;
    Leftovers rest(free_items);
    ListLock lock(x, Access::write);
    linklistelem *e = first_holding(x, item);
    if (!e)
        return -1;
    remove_element(x, e, rest);
    return 0;
}

}  // namespace

long linklist_chuckindex(_linklist *x, long index) { return remove_index(x, index, false); }

long linklist_deleteindex(_linklist *x, long index) { return remove_index(x, index, true); }

long linklist_chuckobject(_linklist *x, void *item) { return remove_item(x, item, false); }

long linklist_deleteobject(_linklist *x, void *item) { return remove_item(x, item, true); }

long linklist_chuckptr(_linklist *x, linklistelem *elem)
{
    if (!x || !elem)
        return -1;
    Leftovers rest(false);
    ListLock lock(x, Access::write);
    return remove_element(x, elem, rest) ? count_of(x) : -1;
}

void linklist_clear(_linklist *x)
{
    if (x)
        clear_list(x, true);
}

// Changing the order of a list: swapping and substituting items, reversing,
// rotating, shuffling and sorting, and sorting arrays of symbols through a list.
namespace {

// One pass of the bottom-up merge sort: merges neighbouring runs of k elements into a new chain
// from *head, sets *head and *tail to it and answers the number of merges.
long merge_pass(linklistelem **head, linklistelem **tail, long k, linklist_cmp_fn cmp)
{
    linklistelem *p = *head;
    linklistelem *out = nullptr;
    *head = nullptr;
    long merges = 0;
    while (p) {
        ++merges;
        linklistelem *q = p;
        long psize = 0;
        for (; q && psize < k; q = q->next)
            ++psize;
        long qsize = k;
        while (psize > 0 || (qsize > 0 && q)) {
            linklistelem *e;
            if (psize > 0 && (qsize == 0 || !q || cmp(p->obj, q->obj))) {
                e = p;
                p = p->next;
                --psize;
            } else {
                e = q;
                q = q->next;
                --qsize;
            }
            e->prev = out;
            (out ? out->next : *head) = e;
            out = e;
        }
        p = q;
    }
    out->next = nullptr;
    *tail = out;
    return merges;
}

}  // namespace

void linklist_swap(_linklist *x, long a, long b)
{
    if (!x)
        return;
    ListLock lock(x, Access::write);
    linklistelem *ea = element_at(x, a);
    linklistelem *eb = element_at(x, b);
    if (ea && eb)
        std::swap(ea->obj, eb->obj);
}

long linklist_substitute(_linklist *x, void *item, void *newitem)
{
    if (!x)
        return 0;
    ListLock lock(x, Access::write);
    if (linklistelem *e = element_holding(x, item))
        e->obj = newitem;
    return 0;
}

void linklist_reverse(_linklist *x)
{
    if (!x)
        return;
    ListLock lock(x, Access::write);
    for (linklistelem *e = x->head; e; e = e->prev)
        std::swap(e->next, e->prev);
    std::swap(x->head, x->tail);
}

void linklist_rotate(_linklist *x, long n)
{
    if (!x)
        return;
    ListLock lock(x, Access::write);
    const int64_t count = x->count;
    if (count <= 1)
        return;
    // Rotating by the count changes nothing, so only the remainder is carried out.
    for (long moves = n % count; moves > 0; --moves) {
        linklistelem *last = x->tail;
        detach(x, last);
        attach(x, last, x->head);
    }
    for (long moves = n % count; moves < 0; ++moves) {
        linklistelem *first = x->head;
        detach(x, first);
        attach(x, first, nullptr);
    }
}

void linklist_shuffle(_linklist *x)
{
    if (!x)
        return;
    const long count = count_of(x);
    for (long i = 0; i < count; ++i)
        linklist_swap(x, i, static_cast<int32_t>(rerand()) % count);
}

void linklist_sort(_linklist *x, linklist_cmp_fn cmp)
{
    if (!x || !cmp || count_of(x) == 0)
        return;
    ListLock lock(x, Access::write);
    if (!x->head)
        return;
    long k = 1;
    while (merge_pass(&x->head, &x->tail, k, cmp) > 1)
        k *= 2;
}

long symbolarray_sort(long count, symbol **symbols)
{
    _linklist *x = linklist_new();
    if (!x)
        return -1;
    for (long i = 0; i < count; ++i)
        linklist_append(x, symbols[i]);
    linklist_sort(x, [](void *a, void *b) { return symbol_compare(static_cast<symbol *>(a), static_cast<symbol *>(b)); });
    linklist_makearray(x, reinterpret_cast<void **>(symbols), count);
    linklist_chuck(x);
    return 0;
}
