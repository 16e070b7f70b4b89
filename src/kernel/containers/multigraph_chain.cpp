// multigraph_chain.cpp: dependency order. Walking upstream from a node (or from each sink of a graph),
// nodes are numbered as they are first met; a source met again with a smaller number than the node it
// feeds is moved to the end with a new number, and its own sources after it. Reversed, the list puts
// every node after all that feed it. A loop shows when a move comes back to the node it started from,
// or to a node whose move is still under way.
#include <algorithm>
#include <utility>
#include <vector>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/multigraph_internal.h"

namespace {

constexpr long node_chain_slots = 59;
constexpr long small_graph_slots = 13;
constexpr long large_graph_slots = 57;
constexpr long large_graph_nodes = 200;

using vorl::containers::for_each_edge;

class Chain {
public:
    Chain(long slots, multinode **cycle) : numbers_(hashtab_new(slots)), result_(linklist_new()), cycle_(cycle)
    {
        hashtab_flags(numbers_, HASHTAB_FLAG_NOT_OWNED);
        linklist_flags(result_, 1);
        *cycle_ = nullptr;
    }
    ~Chain()
    {
        object_free(numbers_);
        if (result_)
            linklist_chuck(result_);
    }
    Chain(const Chain &) = delete;
    Chain &operator=(const Chain &) = delete;

    bool visit(multinode *node)
    {
        long v = number_of(node);
        if (!v)
            v = number(node);
        std::vector<multinode *> later;
        bool ok = true;
        for_each_edge(node->inlets, node->ninlets, [&](multiedge *e) {
            multinode *source = e->from;
            if (!ok || !source)
                return;
            if (const long n = number_of(source); !n) {
                number(source);
                later.push_back(source);
            } else if (n < v) {
                ok = shift(source, node);
            }
        });
        return ok && std::all_of(later.begin(), later.end(), [this](multinode *s) { return visit(s); });
    }

    // The chain, sources first; the caller chucks it.
    _linklist *take()
    {
        linklist_reverse(result_);
        return std::exchange(result_, nullptr);
    }

private:
    long number_of(multinode *node)
    {
        long n = 0;
        hashtab_lookuplong(numbers_, key(node), &n);
        return n;
    }
    long number(multinode *node)
    {
        const long n = counter_++;
        hashtab_storelong(numbers_, key(node), n);
        linklist_append(result_, node);
        return n;
    }
    static symbol *key(multinode *node) { return reinterpret_cast<symbol *>(node); }

    bool shift(multinode *s, multinode *origin)
    {
        if (std::find(shifting_.begin(), shifting_.end(), s) != shifting_.end()) {
            *cycle_ = s;
            return false;
        }
        linklist_chuckobject(result_, s);
        const long w = number(s);
        shifting_.push_back(s);
        bool ok = true;
        for_each_edge(s->inlets, s->ninlets, [&](multiedge *e) {
            if (!ok || !e->from)
                return;
            if (e->from == origin) {
                *cycle_ = origin;
                ok = false;
            } else if (const long n = number_of(e->from); n && n < w) {
                ok = shift(e->from, origin);
            }
        });
        shifting_.pop_back();
        return ok;
    }

    _hashtab *numbers_;
    _linklist *result_;
    multinode **cycle_;
    long counter_ = 1;
    std::vector<multinode *> shifting_;  // the moves under way, innermost last
};

}  // namespace

_linklist *multinode_dependency_chain(multinode *x, multinode **cycle)
{
    multinode *unused = nullptr;
    Chain chain(node_chain_slots, cycle ? cycle : &unused);
    return chain.visit(x) ? chain.take() : nullptr;
}

_linklist *multigraph_dependency_chain(multigraph *x, multinode **cycle)
{
    multinode *unused = nullptr;
    Chain chain(linklist_getsize(x->nodes) > large_graph_nodes ? large_graph_slots : small_graph_slots,
                cycle ? cycle : &unused);
    for (linklistelem *e = x->sinks->head; e; e = e->next)
        if (!chain.visit(static_cast<multinode *>(e->obj)))
            return nullptr;
    return chain.take();
}
