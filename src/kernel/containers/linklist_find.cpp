// linklist_find.cpp: reading a list: items by index, indexes by item, searches with a test, copies
// into arrays, stepping with the cursor, and the flags of one element.
#include "kernel/containers/linklist_detail.h"
#include "kernel/containers/linklist_internal.h"
#include "vorl/hashtab.h"

using namespace vorl::containers;

namespace {

// The index of the first element, counting every element, whose item is not null and passes the
// test; *out gets that item. -1 when none does. The test runs under the read lock.
template <class Test>
long find_first(_linklist *x, void **out, Test test)
{
    if (out)
        *out = nullptr;
    if (!x)
        return -1;
    ListLock lock(x, Access::read);
    long index = 0;
    for (linklistelem *e = x->head; e; e = e->next, ++index) {
        if (e->obj && test(e->obj)) {
            if (out)
                *out = e->obj;
            return index;
        }
    }
    return -1;
}

// Copies at most max items, in order, through put(i, item); answers how many.
template <class Put>
long copy_items(_linklist *x, bool have_array, long max, Put put)
{
    if (!x || !have_array || count_of(x) == 0)
        return -1;
    ListLock lock(x, Access::read);
    long copied = 0;
    for (linklistelem *e = x->head; e && copied < max; e = e->next)
        put(copied++, e->obj);
    return copied;
}

// The item of the neighbour of the element holding item (the following one when forward), where
// the cursor then settles.
long step(_linklist *x, void *item, void **out, bool forward)
{
    void *found = nullptr;
    if (x) {
        ListLock lock(x, Access::read);
        linklistelem *e = element_holding(x, item);
        linklistelem *neighbour = e ? (forward ? e->next : e->prev) : nullptr;
        if (neighbour) {
            found = neighbour->obj;
            shared(x->cursor).store(neighbour, std::memory_order_relaxed);
        }
    }
    if (out)
        *out = found;
    return 0;
}

}  // namespace

void *linklist_getindex(_linklist *x, long index)
{
    if (!x)
        return nullptr;
    ListLock lock(x, Access::read);
    linklistelem *e = element_at(x, index);
    return e ? e->obj : nullptr;
}

long linklist_objptr2index(_linklist *x, void *item)
{
    if (!x)
        return -1;
    ListLock lock(x, Access::read);
    linklistelem *e = first_holding(x, item);
    return e ? index_of(x, e) : -1;
}

linklistelem *linklist_objptr2nodeptr(_linklist *x, void *item)
{
    if (!x)
        return nullptr;
    ListLock lock(x, Access::read);
    return element_holding(x, item);
}

long linklist_findfirst(_linklist *x, void **out, linklist_item_fn test, void *arg)
{
    return find_first(x, out, [&](void *item) { return test && test(item, arg) != 0; });
}

long linklist_findfirst_hashkey(_linklist *x, void **out, void *key)
{
    return find_first(x, out, [&](void *item) { return static_cast<_hashtab_entry *>(item)->key == key; });
}

void linklist_findall(_linklist *x, _linklist **out, linklist_item_fn test, void *arg)
{
    if (!out)
        return;
    *out = nullptr;
    if (!x)
        return;
    ListLock lock(x, Access::read);
    for (linklistelem *e = x->head; e; e = e->next) {
        if (!e->obj || !test || !test(e->obj, arg))
            continue;
        if (!*out && !(*out = linklist_new()))
            return;
        linklist_append(*out, e->obj);
    }
}

long linklist_match(void *a, void *b) { return a == b; }

long linklist_makearray(_linklist *x, void **array, long max)
{
    return copy_items(x, array != nullptr, max, [&](long i, void *item) { array[i] = item; });
}

long linklist_makeatomarray(_linklist *x, long max, atom *atoms)
{
    return copy_items(x, atoms != nullptr, max, [&](long i, void *item) {
        atoms[i].type = AT_OBJECT;
        atoms[i].value.obj = static_cast<object *>(item);
    });
}

long linklist_prev(_linklist *x, void *item, void **out) { return step(x, item, out, false); }

long linklist_next(_linklist *x, void *item, void **out) { return step(x, item, out, true); }

long linklist_last(_linklist *x, void **out)
{
    void *found = nullptr;
    if (x) {
        ListLock lock(x, Access::read);
        if (x->tail)
            found = x->tail->obj;
        shared(x->cursor).store(x->tail, std::memory_order_relaxed);
    }
    if (out)
        *out = found;
    return 0;
}

long linklist_issorted(_linklist *x, linklist_cmp_fn cmp)
{
    if (!x)
        return 1;
    ListLock lock(x, Access::read);
    for (linklistelem *e = x->head; e && e->next; e = e->next)
        if (!cmp(e->obj, e->next->obj))
            return 0;
    return 1;
}

long linklist_objptrflags(_linklist *x, void *item, long flags)
{
    if (!x)
        return 0;
    ListLock lock(x, Access::write);
    if (linklistelem *e = element_holding(x, item))
        e->flags = flags;
    return 0;
}

long linklist_getobjptrflags(_linklist *x, void *item)
{
    if (!x)
        return 0;
    ListLock lock(x, Access::read);
    linklistelem *e = element_holding(x, item);
    return e ? e->flags : 0;
}
