// The grid search: its default costs, the straight-only flag, the order in which equal costs are
// expanded, the time limit, and the open list against a list kept sorted on insertion as the reference, on
// random grids whose costs come from a client.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <list>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/editing/astar.h"
#include "support/patcher/patcher_run.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::PatcherRun;

struct Step {
    int64_t fromx, fromy, fromg, tox, toy;
};

// What a client charges and what it saw: the expanded cells in the order the search took them.
struct Grid {
    int size = 0;                // cells outside 0..size-1 cost kOutside more; 0: no bounds
    std::vector<char> blocked;  // size * size, costing wall more
    int64_t wall = 40;
    int64_t column_bonus = 0;  // taken off the heuristic in every third column: costs far below others
    bool flat = false;          // every step 10 and no heuristic
    std::vector<std::pair<int64_t, int64_t>> expanded;  // each cell left, in the order asked
    std::vector<Step> steps;  // each step asked
};

constexpr int64_t kOutside = 1000;

int64_t column_bonus(const Grid &g, int64_t x) { return (x % 3 + 3) % 3 == 0 ? g.column_bonus : 0; }

int64_t extra(const Grid &g, int64_t x, int64_t y)
{
    if (g.size == 0)
        return 0;
    if (x < 0 || y < 0 || x >= g.size || y >= g.size)
        return kOutside;
    return g.blocked[static_cast<size_t>(y * g.size + x)] ? g.wall : 0;
}

struct client {
    object ob;
    Grid *grid;
};

Grid &grid_of(_astar *search) { return *reinterpret_cast<client *>(search->client)->grid; }

void note_expansion(Grid &g, const _astarnode *from)
{
    if (g.expanded.empty() || g.expanded.back() != std::pair{from->x, from->y})
        g.expanded.emplace_back(from->x, from->y);
}

int64_t client_movementcost(_astar *search, _astarnode *from, int64_t x, int64_t y, int64_t direction)
{
    Grid &g = grid_of(search);
    note_expansion(g, from);
    g.steps.push_back({from->x, from->y, from->g, x, y});
    return g.flat ? 10 : astar_movementcost(search, from, x, y, direction) + extra(g, x, y);
}

int64_t client_heuristiccost(_astar *search, int64_t x, int64_t y)
{
    const Grid &g = grid_of(search);
    return g.flat ? 0 : astar_heuristiccost(search, x, y) - column_bonus(g, x);
}

vorlclass *client_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("astartestclient", nullptr, nullptr, sizeof(client), nullptr, 0);
        class_addmethod(made, vorl::as_method(client_movementcost), "movementcost", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(client_heuristiccost), "heuristiccost", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

using Path = std::vector<std::pair<int64_t, int64_t>>;

class Astar : public PatcherRun {
protected:
    void TearDown() override
    {
        for (object *o : made_)
            object_free(o);
        PatcherRun::TearDown();
    }

    _astar *search(Grid *grid, int64_t limit = 10000)
    {
        object *c = nullptr;
        if (grid) {
            auto *x = static_cast<client *>(object_alloc(client_class()));
            x->grid = grid;
            c = &x->ob;
            made_.push_back(c);
        }
        _astar *s = astar_new(c, limit);
        made_.push_back(&s->ob);
        return s;
    }

    static Path path_of(_astar *s)
    {
        long count = 0;
        int64_t *cells = nullptr;
        Path path;
        if (astar_getpath(s, &count, &cells) == 0)
            for (long i = 0; i < count; ++i)
                path.emplace_back(cells[2 * i], cells[2 * i + 1]);
        sysmem_freeptr(cells);
        return path;
    }

private:
    std::vector<object *> made_;
};

TEST_F(Astar, StartEqualToGoalGivesOneCell)
{
    _astar *s = search(nullptr);
    ASSERT_EQ(astar_process(s, 5, -7, 5, -7), 0);
    EXPECT_EQ(path_of(s), (Path{{5, -7}}));
}

TEST_F(Astar, FourCellsInARowCostTwoStepsOfTenTheStepIntoTheGoalBeingFree)
{
    // The client charges the defaults and sees each node it is asked to leave, with its cost so far.
    Grid grid;
    _astar *s = search(&grid);
    ASSERT_EQ(astar_process(s, 0, 0, 3, 0), 0);
    EXPECT_EQ(path_of(s), (Path{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    // The search left the third cell at a cost of 20 and never asked what the step into the goal
    // costs: the goal is reached for 20.
    bool left_third = false;
    for (const Step &step : grid.steps) {
        EXPECT_FALSE(step.tox == 3 && step.toy == 0) << "the step into the goal was charged";
        if (step.fromx == 2 && step.fromy == 0) {
            EXPECT_EQ(step.fromg, 20);
            left_third = true;
        }
    }
    EXPECT_TRUE(left_third);
}

TEST_F(Astar, StraightOnlyReachesADiagonalGoalByStraightSteps)
{
    for (const int64_t straight : {0, 1}) {
        SCOPED_TRACE(straight);
        _astar *s = search(nullptr);
        s->straightonly = straight;
        ASSERT_EQ(astar_process(s, 0, 0, 4, 4), 0);
        const Path path = path_of(s);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), (std::pair<int64_t, int64_t>{4, 4}));
        bool diagonal = false;
        for (size_t i = 1; i < path.size(); ++i) {
            const int64_t dx = std::llabs(path[i].first - path[i - 1].first);
            const int64_t dy = std::llabs(path[i].second - path[i - 1].second);
            ASSERT_EQ(std::max(dx, dy), 1);
            diagonal = diagonal || (dx == 1 && dy == 1);
        }
        EXPECT_EQ(diagonal, straight == 0);
        EXPECT_EQ(path.size(), straight ? 9u : 5u);
    }
}

TEST_F(Astar, AmongEqualTotalCostsTheNewestNodeExpandsFirst)
{
    // Every step costs 10 and nothing is estimated: the start's eight neighbours all cost 10 and are
    // listed in direction order, so the last listed (direction 7, to the left) comes out first.
    Grid grid;
    grid.flat = true;
    _astar *s = search(&grid);
    ASSERT_EQ(astar_process(s, 0, 0, 5, 0), 0);
    ASSERT_GE(grid.expanded.size(), 2u);
    EXPECT_EQ(grid.expanded[0], (std::pair<int64_t, int64_t>{0, 0}));
    EXPECT_EQ(grid.expanded[1], (std::pair<int64_t, int64_t>{-1, 0}));
}

TEST_F(Astar, ARunPastItsTimeLimitAnswersMinusOneAndHasNoPath)
{
    // A limit below zero has passed before the first node is taken, though the goal is in reach.
    _astar *s = search(nullptr, -1);
    EXPECT_EQ(astar_process(s, 0, 0, 3, 0), -1);
    EXPECT_TRUE(path_of(s).empty());
    s->timelimit = 10000;
    EXPECT_EQ(astar_process(s, 0, 0, 3, 0), 0) << "a later run starts afresh";
}

// The search as first written: an open list kept sorted by total cost, each node inserted before the
// first listed node of equal or greater cost, and a node reached more cheaply taken out and inserted
// again. It expands the cells in the order the open list must reproduce.
struct ReferenceNode {
    ReferenceNode *parent = nullptr;
    int64_t direction = 0, x = 0, y = 0, f = 0, g = 0, h = 0;
};

Path reference_search(Grid &grid, bool straight, int64_t sx, int64_t sy, int64_t gx, int64_t gy,
                      std::vector<std::pair<int64_t, int64_t>> &expanded)
{
    std::list<ReferenceNode *> open;
    std::unordered_map<uint64_t, ReferenceNode *> open_table, closed;
    std::vector<std::unique_ptr<ReferenceNode>> nodes;
    const auto key = [](int64_t x, int64_t y) {
        return (static_cast<uint64_t>(y) << 32) | (static_cast<uint64_t>(x) & 0xffffffffULL);
    };
    const auto cost = [&](const ReferenceNode &from, int64_t x, int64_t y) {
        if (expanded.empty() || expanded.back() != std::pair{from.x, from.y})
            expanded.emplace_back(from.x, from.y);
        const int64_t dx = std::llabs(from.x - x), dy = std::llabs(from.y - y);
        return (dx == dy ? 14 * dx : 10 * (dx + dy)) + extra(grid, x, y);
    };
    const auto insert = [&](ReferenceNode *m) {
        auto at = open.begin();
        while (at != open.end() && (*at)->f < m->f)
            ++at;
        open.insert(at, m);
        open_table[key(m->x, m->y)] = m;
    };
    nodes.push_back(std::make_unique<ReferenceNode>());
    nodes.back()->x = sx;
    nodes.back()->y = sy;
    insert(nodes.back().get());
    const std::vector<int64_t> directions = straight ? std::vector<int64_t>{1, 3, 5, 7}
                                                     : std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7};
    while (!open.empty()) {
        ReferenceNode *n = open.front();
        open.pop_front();
        open_table.erase(key(n->x, n->y));
        closed.emplace(key(n->x, n->y), n);
        if (n->x == gx && n->y == gy) {
            Path path;
            for (ReferenceNode *at = n; at; at = at->parent)
                path.insert(path.begin(), {at->x, at->y});
            return path;
        }
        for (int64_t d : directions) {
            const int64_t x = n->x + astar_dx[d], y = n->y + astar_dy[d];
            if (closed.count(key(x, y)))
                continue;
            const int64_t g = n->g + (x == gx && y == gy ? 0 : cost(*n, x, y));
            ReferenceNode *m = nullptr;
            if (auto found = open_table.find(key(x, y)); found != open_table.end()) {
                if (g >= found->second->g)
                    continue;
                m = found->second;
                open.remove(m);
                open_table.erase(found);
            } else {
                nodes.push_back(std::make_unique<ReferenceNode>());
                m = nodes.back().get();
            }
            m->g = g;
            m->h = 10 * (std::llabs(x - gx) + std::llabs(y - gy)) - column_bonus(grid, x);
            m->f = m->g + m->h;
            m->parent = n;
            m->direction = d;
            m->x = x;
            m->y = y;
            insert(m);
        }
    }
    return {};
}

TEST_F(Astar, TheOpenListTakesTheSameNodesInTheSameOrderAsASortedListOnRandomGrids)
{
    std::mt19937 random(20261216);
    size_t expansions = 0;
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        Grid grid;
        grid.size = 24;
        std::uniform_int_distribution<int> cell(0, grid.size - 1);
        // Every third grid has dense walls that cost more than the rest of a search, and every fifth a
        // heuristic far lower in some columns, so that the open list holds costs far apart.
        const bool dear_walls = run % 3 == 2;
        std::bernoulli_distribution wall(dear_walls ? 0.45 : 0.25);
        grid.wall = dear_walls ? 70000 : 40;
        grid.column_bonus = run % 5 == 4 ? 5000 : 0;
        grid.blocked.resize(static_cast<size_t>(grid.size * grid.size));
        for (char &b : grid.blocked)
            b = wall(random) ? 1 : 0;
        const bool straight = run % 2 == 1;
        const int64_t sx = cell(random), sy = cell(random), gx = cell(random), gy = cell(random);
        std::vector<std::pair<int64_t, int64_t>> expected_order;
        const Path expected = reference_search(grid, straight, sx, sy, gx, gy, expected_order);
        _astar *s = search(&grid);
        s->straightonly = straight ? 1 : 0;
        ASSERT_EQ(astar_process(s, sx, sy, gx, gy), 0);
        EXPECT_EQ(path_of(s), expected);
        EXPECT_EQ(grid.expanded, expected_order);
        expansions += expected_order.size();
    }
    EXPECT_GT(expansions, 1000u) << "the grids should make the searches work";
}

}  // namespace
