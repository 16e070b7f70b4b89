// linklist_order.cpp: changing the order of a list: swapping and substituting items, reversing,
// rotating, shuffling and sorting, and sorting arrays of symbols through a list.
#include "kernel/containers/linklist_detail.h"
#include "kernel/symbols/symtab.h"
#include "vorl/random.h"

using namespace vorl::containers;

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
