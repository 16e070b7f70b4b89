// astar.cpp: the grid search. The open list hands out nodes by total cost and, among equal costs,
// newest insertion first, in the order a list kept sorted on insertion would, without the linear
// insertion that made long searches quadratic (it keeps a stack per cost, see OpenList). A node reached
// again more cheaply is updated in place and pushed anew; its older entry is skipped when it comes up.
#include "patcher/editing/astar.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <memory>
#include <queue>
#include <unordered_map>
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

// The open and the closed table in one: the cells of a run to their nodes, a node's closed flag telling
// the two apart. Cells are told apart by the low 32 bits of each coordinate, as their keys are. They
// are kept in square tiles made where the search goes, so that neighbouring cells lie side by side and
// most lookups stay within the tile at hand; tiles are emptied, not freed, between runs.
class CellTable {
public:
    // The node held for the cell; null when there is none.
    RunNode *find(int64_t x, int64_t y) { return *slot(x, y); }
    // The place of the cell's node, null until the caller fills it.
    RunNode *&place(int64_t x, int64_t y) { return *slot(x, y); }
    void clear()
    {
        used_ = 0;
        index_.clear();
        last_key_ = kNoKey;
    }

private:
    static constexpr int kShift = 5;
    static constexpr int32_t kSide = 1 << kShift;
    static constexpr uint64_t kNoKey = ~uint64_t{0};
    using Tile = std::array<RunNode *, kSide * kSide>;

    RunNode **slot(int64_t x, int64_t y)
    {
        const auto cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
        const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(cy >> kShift)) << 32) |
                             static_cast<uint32_t>(cx >> kShift);
        if (key != last_key_) {
            auto found = index_.find(key);
            if (found == index_.end())
                found = index_.emplace(key, take_tile()).first;
            last_key_ = key;
            last_ = found->second;
        }
        return &(*last_)[static_cast<size_t>((cy & (kSide - 1)) * kSide + (cx & (kSide - 1)))];
    }
    Tile *take_tile()
    {
        if (used_ == tiles_.size())
            tiles_.push_back(std::make_unique<Tile>());
        tiles_[used_]->fill(nullptr);
        return tiles_[used_++].get();
    }

    std::vector<std::unique_ptr<Tile>> tiles_;
    size_t used_ = 0;
    std::unordered_map<uint64_t, Tile *> index_;
    uint64_t last_key_ = kNoKey;
    Tile *last_ = nullptr;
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

// The open list. Total costs grow slowly as a search goes, so entries whose cost lies in a window
// above the first node's go to buckets, one per cost, each a stack (newest on top) threaded through one
// array; the next entry is the top of the lowest non-empty bucket. Entries outside the window (a client's
// costs may be anything) go to a heap in the same order, and the next entry is the better of the two.
class OpenList {
public:
    void reset(int64_t first)
    {
        std::fill(heads_.begin(), heads_.begin() + static_cast<std::ptrdiff_t>(top_ + 1), kNone);
        entries_.clear();
        heap_.clear();
        base_ = first - kBelow;
        lowest_ = kBuckets;
        top_ = -1;
    }
    void push(const HeapEntry &e)
    {
        const int64_t i = e.f - base_;
        if (i < 0 || i >= kBuckets) {
            heap_.push_back(e);
            std::push_heap(heap_.begin(), heap_.end(), LaterFirst{});
            return;
        }
        entries_.push_back({e, heads_[static_cast<size_t>(i)]});
        heads_[static_cast<size_t>(i)] = static_cast<int32_t>(entries_.size() - 1);
        lowest_ = std::min(lowest_, i);
        top_ = std::max(top_, i);
    }
    // The next entry into out; false when the list is empty.
    bool pop(HeapEntry &out)
    {
        while (lowest_ <= top_ && heads_[static_cast<size_t>(lowest_)] == kNone)
            ++lowest_;
        const bool bucketed = lowest_ <= top_;
        if (!bucketed && heap_.empty())
            return false;
        if (bucketed) {
            const Stacked &e = entries_[static_cast<size_t>(heads_[static_cast<size_t>(lowest_)])];
            if (heap_.empty() || LaterFirst{}(heap_.front(), e.entry)) {
                out = e.entry;
                heads_[static_cast<size_t>(lowest_)] = e.below;
                return true;
            }
        }
        std::pop_heap(heap_.begin(), heap_.end(), LaterFirst{});
        out = heap_.back();
        heap_.pop_back();
        return true;
    }

private:
    static constexpr int64_t kBuckets = int64_t{1} << 16;
    static constexpr int64_t kBelow = 1024;  // room for a cost below the first (entering the goal is free)
    static constexpr int32_t kNone = -1;
    struct Stacked {
        HeapEntry entry;
        int32_t below;
    };

    std::vector<int32_t> heads_ = std::vector<int32_t>(kBuckets, kNone);
    std::vector<Stacked> entries_;
    std::vector<HeapEntry> heap_;
    int64_t base_ = 0;
    int64_t lowest_ = kBuckets;
    int64_t top_ = -1;
};

struct AstarState {
    NodePool nodes;
    CellTable table;
    OpenList open;
    uint64_t seq = 0;
    bool reached = false;

    void clear(int64_t first)
    {
        nodes.clear();
        table.clear();
        open.reset(first);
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

// The client's method of that name, looked up without an error when it has none.
method client_method(_astar *x, const char *name)
{
    return x->client ? zgetfn(x->client, gensym(name)) : nullptr;
}

void push(AstarState &s, RunNode *n)
{
    n->seq = ++s.seq;
    s.open.push({n->node.f, n->seq, n});
}

// The next open node: entries left behind by a node that was pushed again, or that was expanded, are
// dropped on the way.
RunNode *pop(AstarState &s)
{
    HeapEntry top{};
    while (s.open.pop(top))
        if (!top.node->closed && top.node->seq == top.seq)
            return top.node;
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
    s.clear(0);
    RunNode *start = s.nodes.make();
    start->node.x = startx;
    start->node.y = starty;
    s.table.place(startx, starty) = start;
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
            RunNode *&cell = s.table.place(cx, cy);
            RunNode *m = cell;
            if (m && m->closed)
                continue;
            const bool goal = cx == goalx && cy == goaly;
            const int64_t g = n->node.g + (goal ? 0 : movement(&n->node, cx, cy, d));
            if (!m)
                cell = m = s.nodes.make();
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
    const RunNode *goal = x->state->table.find(x->goalx, x->goaly);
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
