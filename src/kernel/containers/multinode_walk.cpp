// multinode_walk.cpp: depth-first walks from a node, upstream or downstream, over nodes, their data or
// the edges, and the descendant test that keeps a graph free of loops.
#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/multigraph_internal.h"

namespace {

constexpr long visited_slots = 59;

struct Walk {
    long flags;
    linklist_item_fn fn;
    void *arg;
    _hashtab *given;  // the things given so far, with MULTINODE_ITER_ONCE
};

void *thing_of(const Walk &w, multinode *node) { return (w.flags & MULTINODE_ITER_DATA) ? node->data : node; }

// False when the thing was given before (with MULTINODE_ITER_ONCE), else records it.
bool first_time(const Walk &w, void *thing)
{
    if (!w.given)
        return true;
    if (hashtab_hasentry(w.given, static_cast<symbol *>(thing)))
        return false;
    hashtab_storelong(w.given, static_cast<symbol *>(thing), 1);
    return true;
}

void walk_from(const Walk &w, multinode *node)
{
    const bool upstream = w.flags & MULTINODE_ITER_UPSTREAM;
    if ((upstream ? node->nincoming : node->noutgoing) == 0)
        return;
    _linklist **lists = upstream ? node->inlets : node->outlets;
    const int64_t count = upstream ? node->ninlets : node->noutlets;
    for (int64_t i = 0; i < count; ++i) {
        for (long j = 0; j < linklist_getsize(lists[i]); ++j) {
            auto *edge = static_cast<multiedge *>(linklist_getindex(lists[i], j));
            multinode *neighbour = upstream ? edge->from : edge->to;
            void *thing = (w.flags & MULTINODE_ITER_EDGES) ? edge : thing_of(w, neighbour);
            if (!first_time(w, thing))
                continue;
            if (w.fn(thing, w.arg) && (w.flags & MULTINODE_ITER_BREAK))
                return;
            if (!(w.flags & MULTINODE_ITER_NEIGHBOURS))
                walk_from(w, neighbour);
        }
    }
}

}  // namespace

long multinode_iterfun(multinode *x, long flags, linklist_item_fn fn, void *arg)
{
    Walk w{flags, fn, arg, (flags & MULTINODE_ITER_ONCE) ? hashtab_new(visited_slots) : nullptr};
    bool ended = false;
    if ((flags & MULTINODE_ITER_SELF) && !(flags & MULTINODE_ITER_EDGES)) {
        void *thing = thing_of(w, x);
        first_time(w, thing);
        ended = fn(thing, arg) && (flags & MULTINODE_ITER_BREAK);
    }
    if (!ended)
        walk_from(w, x);
    object_free(w.given);
    return 0;
}

long multinode_findfn(void *thing, void *search)
{
    auto *s = static_cast<multinode_search *>(search);
    if (s->test ? !s->test(thing, s->target) : thing != s->target)
        return 0;
    s->result = thing;
    return 1;
}

long multinode_hasdescendant(multinode *x, multinode *other)
{
    multinode_search search{nullptr, other, nullptr};
    multinode_iterfun(x, MULTINODE_ITER_ONCE | MULTINODE_ITER_BREAK, multinode_findfn, &search);
    return search.result ? 1 : 0;
}
