// multinode.cpp: graph nodes with numbered inlets and outlets, the edges between them, and depth-first
// walks from a node upstream or downstream, with the descendant test that keeps a graph free of loops.
#include <algorithm>
#include <atomic>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/multigraph_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

// Graph nodes with numbered inlets and outlets, and the edges between them. An edge
// stands in its source's outlet list and in its destination's inlet list; the nodes' counts say how
// many edges were made through the connecting operations.
namespace {

std::atomic<vorlclass *> s_multinode_class{nullptr};
std::atomic<vorlclass *> s_multiedge_class{nullptr};
std::atomic<vorlclass *> s_scheduler_class{nullptr};

// A block of `count` new empty lists, or null for none.
_linklist **new_lists(int64_t count)
{
    // A null answer also stands for a block that could not be had, so callers set their count to 0
    // with it.
    if (count <= 0)
        return nullptr;
    auto **lists = static_cast<_linklist **>(sysmem_newptrclear(sizeof(_linklist *) * static_cast<size_t>(count)));
    for (int64_t i = 0; lists && i < count; ++i)
        lists[i] = linklist_new();
    return lists;
}

void chuck_lists(_linklist **lists, int64_t count)
{
    for (int64_t i = 0; lists && i < count; ++i)
        linklist_chuck(lists[i]);
    sysmem_freeptr(lists);
}

// Keeps the first lists of a side whose count changes, makes empty ones for added places and drops
// those of removed places.
void resize_side(_linklist **&lists, int64_t &count, int64_t wanted)
{
    // Going from 2 places to 3 moves lists 0 and 1 into the new block and leaves the new list 2
    // empty. Going from 3 to 1 moves list 0 and drops lists 1 and 2.
    if (wanted == count)
        return;
    _linklist **resized = new_lists(wanted);
    const int64_t kept = std::min(count, wanted);
    for (int64_t i = 0; resized && i < kept; ++i) {
        linklist_chuck(resized[i]);
        resized[i] = lists[i];
        // The old place is cleared so that chuck_lists does not drop a list that the new block now
        // holds.
        lists[i] = nullptr;
    }
    chuck_lists(lists, count);
    lists = resized;
    // A null block goes with a count of 0, which keeps every loop over the side from reading it.
    count = resized ? wanted : 0;
}

bool valid_ends(multinode *from, long outlet, multinode *to, long inlet)
{
    return from && to && outlet >= 0 && outlet < from->noutlets && inlet >= 0 && inlet < to->ninlets;
}

// Data and flags are not compared, so among several edges with the same four ends the search
// settles for the first one in the list.
long edge_matches(void *edge, void *ends)
{
    const auto *e = static_cast<multiedge *>(edge);
    const auto *m = static_cast<multiedge *>(ends);
    return e->from == m->from && e->outlet == m->outlet && e->to == m->to && e->inlet == m->inlet;
}

}  // namespace

namespace vorl::containers {

void free_owned_data(void *data, int64_t flags)
{
    // Either of the two low bits keeps the data, whatever bit 4 says: flags 5 free nothing, 4
    // releases a plain memory block and 0 frees an object.
    if (!data || (flags & 3))
        return;
    if (flags & 4)
        sysmem_freeptr(data);
    else
        freeobject(static_cast<object *>(data));
}

}  // namespace vorl::containers

void multinode_init()
{
    if (s_multinode_class.load(std::memory_order_acquire))
        return;
    using vorl::as_method;
    vorlclass *node = class_new("multinode", as_method(multinode_new), as_method(multinode_free), sizeof(multinode),
                                nullptr, AT_VARARGS, 0);
    vorlclass *edge = class_new("multiedge", as_method(multiedge_new), as_method(multiedge_free), sizeof(multiedge),
                                nullptr, AT_VARARGS, 0);
    vorlclass *scheduler = class_new("multigraph_scheduler", as_method(multigraph_scheduler_new),
                                     as_method(multigraph_scheduler_free), sizeof(multigraph_scheduler), nullptr,
                                     AT_VARARGS, 0);
    for (vorlclass *c : {node, edge, scheduler})
        class_register(_common_symbols->s_nobox, c);
    gensym("add");
    s_scheduler_class.store(scheduler, std::memory_order_release);
    s_multiedge_class.store(edge, std::memory_order_release);
    // The node class is stored last because the test at the top reads it: a thread that sees it
    // set also sees the other two classes.
    s_multinode_class.store(node, std::memory_order_release);
}

vorlclass *multigraph_scheduler_class() { return s_scheduler_class.load(std::memory_order_acquire); }

multinode *multinode_new(long ninlets, long noutlets, void *data, long flags)
{
    auto *x = static_cast<multinode *>(object_alloc(s_multinode_class.load(std::memory_order_acquire)));
    if (!x)
        return nullptr;
    x->flags = flags;
    x->data = data;
    x->ninlets = std::max(0L, ninlets);
    x->inlets = new_lists(x->ninlets);
    x->noutlets = std::max(0L, noutlets);
    x->outlets = new_lists(x->noutlets);
    // The counts must match the blocks really held, since for_each_edge reads lists up to the
    // count without testing the block.
    if (!x->inlets)
        x->ninlets = 0;
    if (!x->outlets)
        x->noutlets = 0;
    x->nincoming = x->noutgoing = 0;
    x->ninputsdone = 0;
    return x;
}

void multinode_free(multinode *x)
{
    using vorl::containers::for_each_edge;
    // Passing x as the exception leaves its own lists unchanged while they are being walked; only
    // the neighbour's list loses the edge. An edge whose other end is x too touches no neighbour's
    // count.
    for_each_edge(x->inlets, x->ninlets, [x](multiedge *e) {
        multiedge_disconnect(e, x);
        if (e->from != x)
            --e->from->noutgoing;
    });
    for_each_edge(x->outlets, x->noutlets, [x](multiedge *e) {
        multiedge_disconnect(e, x);
        if (e->to != x)
            --e->to->nincoming;
    });
    chuck_lists(x->inlets, x->ninlets);
    chuck_lists(x->outlets, x->noutlets);
    x->inlets = x->outlets = nullptr;
    x->ninlets = x->noutlets = 0;
    vorl::containers::free_owned_data(x->data, x->flags);
    x->data = nullptr;
}

long multinode_resizeio(multinode *x, long ninlets, long noutlets)
{
    // Each side is resized on its own, and a negative count is taken as 0.
    resize_side(x->inlets, x->ninlets, std::max(0L, ninlets));
    resize_side(x->outlets, x->noutlets, std::max(0L, noutlets));
    return -1;
}

// The edge enters both lists, but the nodes' counts stay as they are; multinode_connect raises
// them. This matters to walk_from, which passes over a node whose count is 0 in the direction
// walked.
multiedge *multiedge_new(multinode *from, long outlet, multinode *to, long inlet, void *data, long flags)
{
    if (!valid_ends(from, outlet, to, inlet))
        return nullptr;
    auto *x = static_cast<multiedge *>(object_alloc(s_multiedge_class.load(std::memory_order_acquire)));
    if (!x)
        return nullptr;
    *x = multiedge{x->ob, flags, data, from, outlet, to, inlet};
    linklist_append(from->outlets[outlet], x);
    linklist_append(to->inlets[inlet], x);
    return x;
}

void multiedge_free(multiedge *x) { vorl::containers::free_owned_data(x->data, x->flags); }

multiedge *multinode_connect(multinode *from, long outlet, multinode *to, long inlet, void *data, long flags)
{
    multiedge *x = multiedge_new(from, outlet, to, inlet, data, flags);
    if (x) {
        ++from->noutgoing;
        ++to->nincoming;
    }
    return x;
}

// Looks only in the source's outlet list, lowers both counts and takes the edge out of both lists.
// The edge is not freed but handed to the caller, as multigraph_disconnect still needs it for its
// notification. Null means that no such edge was found and nothing changed.
multiedge *multinode_disconnect(multinode *from, long outlet, multinode *to, long inlet)
{
    if (!from || outlet < 0 || outlet >= from->noutlets)
        return nullptr;
    multiedge ends{};
    ends.from = from;
    ends.outlet = outlet;
    ends.to = to;
    ends.inlet = inlet;
    void *found = nullptr;
    linklist_findfirst(from->outlets[outlet], &found, edge_matches, &ends);
    auto *x = static_cast<multiedge *>(found);
    if (!x)
        return nullptr;
    --from->noutgoing;
    --to->nincoming;
    multiedge_disconnect(x, nullptr);
    return x;
}

void multiedge_disconnect(multiedge *x, multinode *except)
{
    // The number is tested against the present count because multinode_resizeio may have dropped
    // the list the edge stood in.
    if (x->from && x->from != except && x->outlet < x->from->noutlets)
        linklist_chuckobject(x->from->outlets[x->outlet], x);
    if (x->to && x->to != except && x->inlet < x->to->ninlets)
        linklist_chuckobject(x->to->inlets[x->inlet], x);
}

// Depth-first walks from a node, upstream or downstream, over nodes, their data or
// the edges, and the descendant test that keeps a graph free of loops.
namespace {

constexpr long visited_slots = 59;

struct Walk {
    long flags;
    linklist_item_fn fn;
    void *arg;
    _hashtab *given;  // the things given so far, with MULTINODE_ITER_ONCE
};

// With MULTINODE_ITER_DATA the data pointer is also what MULTINODE_ITER_ONCE remembers, so of two
// nodes sharing one data pointer the second is neither given nor walked through.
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

// Gives a thing before going deeper. With edges A to B, A to C, B to D and C to D, a downstream
// walk from A gives B, D, C and D again; with MULTINODE_ITER_ONCE the second D is left out. That
// flag also keeps the recursion finite when the graph has a loop.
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
            // With MULTINODE_ITER_NEIGHBOURS the walk stays one edge away from the start.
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
    // A node is not an edge, so MULTINODE_ITER_SELF has no effect on a walk over edges.
    if ((flags & MULTINODE_ITER_SELF) && !(flags & MULTINODE_ITER_EDGES)) {
        void *thing = thing_of(w, x);
        // Recording the start keeps a loop that leads back to it from giving it a second time.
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
    // The result is written only on a match, so the caller must set it to null beforehand to tell
    // that nothing was found.
    s->result = thing;
    return 1;
}

// The start itself is not tested, so a node counts as its own descendant only through a loop.
// multigraph_connect asks this before making an edge: with A to B and B to C present, an edge from
// C to A asks whether A has the descendant C, gets 1 and is refused.
long multinode_hasdescendant(multinode *x, multinode *other)
{
    multinode_search search{nullptr, other, nullptr};
    multinode_iterfun(x, MULTINODE_ITER_ONCE | MULTINODE_ITER_BREAK, multinode_findfn, &search);
    return search.result ? 1 : 0;
}
