// astar_bench.cpp: the grid search over 2000 x 2000 cells with 1,000 square obstacles, from one corner
// to the other, its costs supplied by a client, beside a textbook A* (a std::priority_queue of cells by
// total cost with stale entries skipped, a std::unordered_map of cells) charging the same costs. The
// counter "cells" is the number of cells each expanded.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

#include "../support/patcher_up.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/astar.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t kSide = 2000;
constexpr int64_t kObstacle = 1000;  // the extra cost of a cell under an obstacle or off the grid

// The grid: 1,000 squares of 20 cells at fixed random places, none on the corners.
struct Field {
    std::vector<char> blocked;
    Field() : blocked(static_cast<size_t>(kSide * kSide), 0)
    {
        std::mt19937 random(2000);
        std::uniform_int_distribution<int64_t> at(40, kSide - 60);
        for (int i = 0; i < 1000; ++i) {
            const int64_t x0 = at(random), y0 = at(random);
            for (int64_t y = y0; y < y0 + 20; ++y)
                for (int64_t x = x0; x < x0 + 20; ++x)
                    blocked[static_cast<size_t>(y * kSide + x)] = 1;
        }
    }
    int64_t extra(int64_t x, int64_t y) const
    {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide)
            return kObstacle;
        return blocked[static_cast<size_t>(y * kSide + x)] ? kObstacle : 0;
    }
};

const Field &field()
{
    static const Field f;
    return f;
}

int64_t step_cost(int64_t fx, int64_t fy, int64_t x, int64_t y)
{
    const int64_t dx = std::llabs(fx - x), dy = std::llabs(fy - y);
    return (dx == dy ? 14 * dx : 10 * (dx + dy)) + field().extra(x, y);
}

struct client {
    object ob;
    long expanded;
    const _astarnode *last;  // the cell whose neighbours were last priced
};

int64_t client_movementcost(_astar *search, _astarnode *from, int64_t x, int64_t y, int64_t)
{
    auto *c = reinterpret_cast<client *>(search->client);
    if (from != c->last) {
        c->last = from;
        ++c->expanded;
    }
    return step_cost(from->x, from->y, x, y);
}

vorlclass *client_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("astarbenchclient", nullptr, nullptr, sizeof(client), nullptr, 0);
        class_addmethod(made, vorl::as_method(client_movementcost), "movementcost", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

void BM_GridSearch(benchmark::State &state)
{
    vorl::bench::patcher_up();
    field();
    auto *c = static_cast<client *>(object_alloc(client_class()));
    _astar *search = astar_new(&c->ob, 1000000);
    long cells = 0;
    for (auto _ : state) {
        c->expanded = 0;
        c->last = nullptr;
        if (astar_process(search, 0, 0, kSide - 1, kSide - 1) != 0)
            state.SkipWithError("no path");
        cells = c->expanded;
    }
    state.counters["cells"] = static_cast<double>(cells);
    object_free(search);
    object_free(c);
}
BENCHMARK(BM_GridSearch)->Unit(benchmark::kMillisecond);

// The textbook search with the same costs, the same heuristic and the same free step into the goal.
long textbook_search(int64_t sx, int64_t sy, int64_t gx, int64_t gy)
{
    struct Node {
        int64_t g;
        uint64_t parent;
        bool closed;
    };
    struct Entry {
        int64_t f;
        int64_t g;
        uint64_t key;
        bool operator>(const Entry &o) const { return f > o.f; }
    };
    const auto key = [](int64_t x, int64_t y) {
        return (static_cast<uint64_t>(y) << 32) | (static_cast<uint64_t>(x) & 0xffffffffULL);
    };
    const auto h = [&](int64_t x, int64_t y) { return 10 * (std::llabs(x - gx) + std::llabs(y - gy)); };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    std::unordered_map<uint64_t, Node> nodes;
    nodes[key(sx, sy)] = {0, 0, false};
    open.push({h(sx, sy), 0, key(sx, sy)});
    long expanded = 0;
    while (!open.empty()) {
        const Entry e = open.top();
        open.pop();
        Node &n = nodes[e.key];
        if (n.closed || e.g != n.g)
            continue;
        n.closed = true;
        const int64_t x = static_cast<int32_t>(e.key & 0xffffffffULL), y = static_cast<int64_t>(e.key >> 32);
        if (x == gx && y == gy)
            return expanded;
        ++expanded;
        for (int d = 0; d < 8; ++d) {
            const int64_t cx = x + astar_dx[d], cy = y + astar_dy[d];
            const uint64_t k = key(cx, cy);
            const int64_t g = e.g + (cx == gx && cy == gy ? 0 : step_cost(x, y, cx, cy));
            auto [at, made] = nodes.try_emplace(k, Node{g, e.key, false});
            if (!made) {
                if (at->second.closed || g >= at->second.g)
                    continue;
                at->second = {g, e.key, false};
            }
            open.push({g + h(cx, cy), g, k});
        }
    }
    return -1;
}

void BM_TextbookGridSearch(benchmark::State &state)
{
    field();
    long cells = 0;
    for (auto _ : state)
        cells = textbook_search(0, 0, kSide - 1, kSide - 1);
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_TextbookGridSearch)->Unit(benchmark::kMillisecond);

}  // namespace
