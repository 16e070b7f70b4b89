// astar.cpp: the grid search. The open list is a binary heap keyed by total cost and, among equal costs,
// newest insertion first, so that it hands out nodes in the order a list kept sorted on insertion
// would, without the linear insertion that made long searches quadratic. A node reached again more
// cheaply is updated in place and pushed anew; its older heap entry is skipped when it comes up.
#include "patcher/editing/astar.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <memory>
#include <queue>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

const int64_t astar_dx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
const int64_t astar_dy[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

namespace vorl::patcher {

// A node of a run with the bookkeeping of the open list: the insertion number of its newest heap entry
// and whether it has been expanded (the closed table) or waits (the open table).
struct RunNode {
    _astarnode node;
    uint64_t seq;
    bool closed;
};

struct HeapEntry {
    int64_t f;
    uint64_t seq;
    RunNode *node;
};

// The lowest cost on top; among equal costs the newest entry.
struct LaterFirst {
    bool operator()(const HeapEntry &a, const HeapEntry &b) const
    {
        return a.f != b.f ? a.f > b.f : a.seq < b.seq;
    }
};

// The open and the closed table in one: cell keys to the nodes of the run, a node's closed flag telling
// the two apart. Open addressing with linear probing in a power-of-two array grown at half full; emptied,
// not freed, between runs.
class CellTable {
public:
    // The node held for the key; null when there is none.
    RunNode *find(uint64_t key) const
    {
        for (size_t i = hash(key) & mask(); slots_[i].node; i = (i + 1) & mask())
            if (slots_[i].key == key)
                return slots_[i].node;
        return nullptr;
    }
    // The place of the key's node: the node held, or an empty place taken for the key that the caller
    // fills at once (made is then true).
    RunNode *&place(uint64_t key, bool &made)
    {
        if ((used_ + 1) * 2 > slots_.size())
            grow();
        size_t i = hash(key) & mask();
        while (slots_[i].node && slots_[i].key != key)
            i = (i + 1) & mask();
        made = !slots_[i].node;
        if (made) {
            slots_[i].key = key;
            ++used_;
        }
        return slots_[i].node;
    }
    void clear()
    {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        used_ = 0;
    }

private:
    struct Slot {
        uint64_t key = 0;
        RunNode *node = nullptr;
    };

    static size_t hash(uint64_t k)
    {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }
    size_t mask() const { return slots_.size() - 1; }
    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot &slot : old)
            if (slot.node) {
                size_t i = hash(slot.key) & mask();
                while (slots_[i].node)
                    i = (i + 1) & mask();
                slots_[i] = slot;
            }
    }

    std::vector<Slot> slots_ = std::vector<Slot>(1024);
    size_t used_ = 0;
};

// The nodes of a run, made in chunks that stay for the next run.
class NodePool {
public:
    RunNode *make()
    {
        if (used_ / kChunk == chunks_.size())
            chunks_.push_back(std::make_unique<RunNode[]>(kChunk));
        RunNode *n = &chunks_[used_ / kChunk][used_ % kChunk];
        ++used_;
        *n = RunNode{};
        return n;
    }
    void clear() { used_ = 0; }

private:
    static constexpr size_t kChunk = 4096;
    std::vector<std::unique_ptr<RunNode[]>> chunks_;
    size_t used_ = 0;
};

struct AstarState {
    NodePool nodes;
    CellTable table;
    std::vector<HeapEntry> heap;
    uint64_t seq = 0;
    bool reached = false;

    void clear()
    {
        nodes.clear();
        table.clear();
        heap.clear();
        seq = 0;
        reached = false;
    }
};

}  // namespace vorl::patcher

namespace {

using vorl::patcher::AstarState;
using vorl::patcher::HeapEntry;
using vorl::patcher::LaterFirst;
using vorl::patcher::RunNode;

vorlclass *g_search_class = nullptr;
vorlclass *g_node_class = nullptr;

uint64_t cell_key(int64_t x, int64_t y)
{
    return (static_cast<uint64_t>(y) << 32) | (static_cast<uint64_t>(x) & 0xffffffffULL);
}

// The client's method of that name, looked up without an error when it has none.
method client_method(_astar *x, const char *name)
{
    return x->client ? zgetfn(x->client, gensym(name)) : nullptr;
}

void push(AstarState &s, RunNode *n)
{
    n->seq = ++s.seq;
    s.heap.push_back({n->node.f, n->seq, n});
    std::push_heap(s.heap.begin(), s.heap.end(), LaterFirst{});
}

// The next open node: entries left behind by a node that was pushed again, or that was expanded, are
// dropped on the way.
RunNode *pop(AstarState &s)
{
    while (!s.heap.empty()) {
        std::pop_heap(s.heap.begin(), s.heap.end(), LaterFirst{});
        const HeapEntry top = s.heap.back();
        s.heap.pop_back();
        if (!top.node->closed && top.node->seq == top.seq)
            return top.node;
    }
    return nullptr;
}

void *search_new_for_class(object *client, long timelimit) { return astar_new(client, timelimit); }

// The tables and nodes of the last search freed on this thread, kept for the next: a search's storage
// grows to the area it explores, and taking it from the system anew for every search (a cord is routed
// with a search of its own) costs more than the search.
thread_local std::unique_ptr<AstarState> t_spare;

}  // namespace

void astar_initclass()
{
    static const bool made = [] {
        using vorl::as_method;
        g_search_class = class_new("astar", as_method(search_new_for_class), as_method(astar_free), sizeof(_astar),
                                   nullptr, AT_OBJECT, AT_LONG, 0);
        class_register(_common_symbols->s_nobox, g_search_class);
        g_node_class = class_new("astarnode", as_method(astarnode_new), nullptr, sizeof(_astarnode), nullptr, 0);
        class_register(_common_symbols->s_nobox, g_node_class);
        return true;
    }();
    (void)made;
}

_astar *astar_new(object *client, int64_t timelimit_ms)
{
    astar_initclass();
    auto *x = static_cast<_astar *>(object_alloc(g_search_class));
    if (!x)
        return nullptr;
    x->client = client;
    x->startx = x->starty = x->goalx = x->goaly = 0;
    x->straightonly = 0;
    x->timelimit = timelimit_ms;
    x->state = t_spare ? t_spare.release() : new (std::nothrow) AstarState;
    if (!x->state) {
        object_free(x);
        return nullptr;
    }
    return x;
}

void astar_free(_astar *x)
{
    if (!x)
        return;
    t_spare.reset(x->state);
    x->state = nullptr;
}

int64_t astar_movementcost(_astar *, _astarnode *from, int64_t cellx, int64_t celly, int64_t)
{
    const int64_t dx = std::llabs(from->x - cellx);
    const int64_t dy = std::llabs(from->y - celly);
    return dx == dy ? 14 * dx : 10 * (dx + dy);
}

int64_t astar_heuristiccost(_astar *x, int64_t cellx, int64_t celly)
{
    return 10 * (std::llabs(cellx - x->goalx) + std::llabs(celly - x->goaly));
}

long astar_process(_astar *x, int64_t startx, int64_t starty, int64_t goalx, int64_t goaly)
{
    if (!x || !x->state)
        return -1;
    const double began = steadyclock_gettime();
    // The client's costs when it has them; the defaults are called directly, where they inline.
    const auto client_movement = vorl::as_fn<astar_movementcost_fn>(client_method(x, "movementcost"));
    const auto client_heuristic = vorl::as_fn<astar_heuristiccost_fn>(client_method(x, "heuristiccost"));
    const auto movement = [&](_astarnode *from, int64_t cx, int64_t cy, int64_t d) {
        return client_movement ? client_movement(x, from, cx, cy, d) : astar_movementcost(x, from, cx, cy, d);
    };
    const auto heuristic = [&](int64_t cx, int64_t cy) {
        return client_heuristic ? client_heuristic(x, cx, cy) : astar_heuristiccost(x, cx, cy);
    };
    x->startx = startx;
    x->starty = starty;
    x->goalx = goalx;
    x->goaly = goaly;
    AstarState &s = *x->state;
    s.clear();
    RunNode *start = s.nodes.make();
    start->node.x = startx;
    start->node.y = starty;
    bool made = false;
    s.table.place(cell_key(startx, starty), made) = start;
    push(s, start);
    static constexpr int64_t all[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr int64_t straight[4] = {1, 3, 5, 7};
    const int64_t *directions = x->straightonly ? straight : all;
    const int ndirections = x->straightonly ? 4 : 8;
    // The clock is read at the first node and then at every 32nd: reading it costs more than expanding a
    // node, and 32 nodes take microseconds against a limit in milliseconds.
    uint64_t taken = 0;
    while (RunNode *n = pop(s)) {
        if (taken++ % 32 == 0 && steadyclock_gettime() > began + static_cast<double>(x->timelimit))
            return -1;
        n->closed = true;
        if (n->node.x == goalx && n->node.y == goaly) {
            s.reached = true;
            return 0;
        }
        for (int i = 0; i < ndirections; ++i) {
            const int64_t d = directions[i];
            const int64_t cx = n->node.x + astar_dx[d];
            const int64_t cy = n->node.y + astar_dy[d];
            RunNode *m = s.table.find(cell_key(cx, cy));
            if (m && m->closed)
                continue;
            const bool goal = cx == goalx && cy == goaly;
            const int64_t g = n->node.g + (goal ? 0 : movement(&n->node, cx, cy, d));
            if (!m)
                s.table.place(cell_key(cx, cy), made) = m = s.nodes.make();
            else if (g >= m->node.g)
                continue;
            m->node.g = g;
            m->node.h = heuristic(cx, cy);
            m->node.f = m->node.g + m->node.h;
            m->node.parent = &n->node;
            m->node.direction = d;
            m->node.x = cx;
            m->node.y = cy;
            push(s, m);
        }
    }
    return -1;
}

long astar_getpath(_astar *x, long *count, int64_t **cells)
{
    if (count)
        *count = 0;
    if (cells)
        *cells = nullptr;
    if (!x || !x->state || !count || !cells || !x->state->reached)
        return -1;
    const RunNode *goal = x->state->table.find(cell_key(x->goalx, x->goaly));
    if (!goal)
        return -1;
    long n = 0;
    for (const _astarnode *node = &goal->node; node; node = node->parent)
        ++n;
    auto *out = static_cast<int64_t *>(sysmem_newptr(sizeof(int64_t) * 2 * static_cast<size_t>(n)));
    if (!out)
        return -1;
    long i = n;
    for (const _astarnode *node = &goal->node; node; node = node->parent) {
        --i;
        out[2 * i] = node->x;
        out[2 * i + 1] = node->y;
    }
    *count = n;
    *cells = out;
    return 0;
}

_astarnode *astarnode_new()
{
    astar_initclass();
    auto *n = static_cast<_astarnode *>(object_alloc(g_node_class));
    if (!n)
        return nullptr;
    n->parent = nullptr;
    n->direction = n->x = n->y = n->f = n->g = n->h = 0;
    return n;
}

long astarnode_cmpfun(_astarnode *added, _astarnode *listed)
{
    return added && listed && added->f <= listed->f ? 1 : 0;
}
