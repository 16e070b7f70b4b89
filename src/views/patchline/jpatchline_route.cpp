// jpatchline_route.cpp: routing a cord. The obstacles are the boxes of the patcher and a 10-unit margin
// around each; the step cost keeps the path out of boxes, away from their edges and straight. Every cell
// the search considers asks for its cost, so the obstacles are laid once onto the cells they touch, each
// cell holding what it overlaps (nothing, a margin or a box), and a cell's cost is one look.
#include "views/patchline/jpatchline_route.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t kCell = 3;
constexpr int64_t kTimeLimitMs = 1500;
constexpr int kMargin = 10;

using Rect = juce::Rectangle<int>;

enum Overlap : uint8_t { kFree = 0, kInMargin = 1, kInBox = 2 };

int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// The obstacles of one route, as the cells they overlap: a cell overlaps a rectangle (both of positive
// size) when their insides meet. Cells are kept in square tiles, made only where obstacles lie, so that
// boxes far apart cost no memory between them; the search steps mostly within one tile, which is kept
// at hand.
struct jpatchline_routedata {
    static constexpr int64_t kTileCells = 64;
    using Tile = std::array<uint8_t, kTileCells * kTileCells>;

    explicit jpatchline_routedata(const std::vector<std::pair<Rect, Overlap>> &obstacles)
    {
        for (const auto &[r, kind] : obstacles) {
            // Cell c spans [3c, 3c + 3): it meets [x, right) when 3c + 3 > x and 3c < right.
            const int64_t left = floor_div(r.getX(), kCell), right = floor_div(r.getRight() - 1, kCell);
            const int64_t top = floor_div(r.getY(), kCell), bottom = floor_div(r.getBottom() - 1, kCell);
            for (int64_t ty = floor_div(top, kTileCells); ty <= floor_div(bottom, kTileCells); ++ty)
                for (int64_t tx = floor_div(left, kTileCells); tx <= floor_div(right, kTileCells); ++tx) {
                    Tile &tile = tiles[tile_key(tx, ty)];
                    // The rectangle's part of the tile, in the tile's own cells, a row at a time.
                    const int64_t x0 = std::max(left, tx * kTileCells) - tx * kTileCells;
                    const int64_t x1 = std::min(right, tx * kTileCells + kTileCells - 1) - tx * kTileCells;
                    const int64_t y0 = std::max(top, ty * kTileCells) - ty * kTileCells;
                    const int64_t y1 = std::min(bottom, ty * kTileCells + kTileCells - 1) - ty * kTileCells;
                    for (int64_t iy = y0; iy <= y1; ++iy) {
                        uint8_t *row = tile.data() + iy * kTileCells;
                        for (int64_t ix = x0; ix <= x1; ++ix)
                            row[ix] = std::max<uint8_t>(row[ix], kind);
                    }
                }
        }
    }
    Overlap at(int64_t cx, int64_t cy) const
    {
        const uint64_t k = tile_key(floor_div(cx, kTileCells), floor_div(cy, kTileCells));
        if (k != lastKey) {
            const auto found = tiles.find(k);
            lastKey = k;
            lastTile = found == tiles.end() ? nullptr : &found->second;
        }
        return lastTile ? static_cast<Overlap>((*lastTile)[index(cx, cy)]) : kFree;
    }

private:
    static uint64_t tile_key(int64_t tx, int64_t ty)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(ty)) << 32) | static_cast<uint32_t>(tx);
    }
    static size_t index(int64_t cx, int64_t cy)
    {
        const int64_t ix = cx - floor_div(cx, kTileCells) * kTileCells;
        const int64_t iy = cy - floor_div(cy, kTileCells) * kTileCells;
        return static_cast<size_t>(iy * kTileCells + ix);
    }

    std::unordered_map<uint64_t, Tile> tiles;
    mutable uint64_t lastKey = ~uint64_t{0};
    mutable const Tile *lastTile = nullptr;
};

namespace {

Rect integer_rect(const t_rect &r)
{
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

// Every box is an obstacle, the cord's own two included, except one that encloses an end's box; each
// with its margin around it.
std::vector<std::pair<Rect, Overlap>> obstacles_of(_jpatchline *x)
{
    const auto encloses = [](t_jbox *b, t_jbox *end) {
        return end && b != end && jgraphics_rectcontainsrect(b->patching_rect, end->patching_rect);
    };
    std::vector<std::pair<Rect, Overlap>> obstacles;
    for (void *item : jpatcher_listitems(x->patcher->boxes)) {
        auto *b = static_cast<t_jbox *>(item);
        if (encloses(b, x->box1) || encloses(b, x->box2))
            continue;
        const Rect r = integer_rect(b->patching_rect);
        if (r.getWidth() > 0 && r.getHeight() > 0)
            obstacles.emplace_back(r, kInBox);
        const Rect m(r.getX() - kMargin, r.getY() - kMargin, std::max(0, r.getWidth() + 2 * kMargin),
                     std::max(0, r.getHeight() + 2 * kMargin));
        if (r.getWidth() >= -19 && r.getHeight() >= -19 && !m.isEmpty())
            obstacles.emplace_back(m, kInMargin);
    }
    return obstacles;
}

// The bends of a cell path as points: the first cell, each cell where the direction changes, and the
// last (a path of one cell counts twice).
std::vector<t_pt> bends(const int64_t *cells, long count)
{
    const auto at = [&](long i) { return t_pt{static_cast<double>(cells[2 * i] * kCell), static_cast<double>(cells[2 * i + 1] * kCell)}; };
    std::vector<t_pt> points{at(0)};
    for (long i = 1; i + 1 < count; ++i) {
        const int64_t *a = cells + 2 * (i - 1), *b = cells + 2 * i, *c = cells + 2 * (i + 1);
        if (b[0] - a[0] != c[0] - b[0] || b[1] - a[1] != c[1] - b[1])
            points.push_back(at(i));
    }
    points.push_back(at(count - 1));
    return points;
}

// The cord leaves its outlet and enters its inlet vertically: a path without a bend becomes one run
// across at the first point's height, and runs straight down from an end are folded into the end.
void fit_to_ends(std::vector<t_pt> &points, const t_pt &start, const t_pt &end)
{
    if (points.size() == 2) {
        points[1].y = points[0].y;
    } else {
        if (points.back().x == points[points.size() - 2].x)
            points.pop_back();
        if (points.size() >= 2 && points[1].x == points[0].x)
            points.erase(points.begin());
    }
    points.front().x = start.x;
    points.back().x = end.x;
}

void set_midpoints(_jpatchline *x, const std::vector<t_pt> &points)
{
    std::vector<atom> values(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        atom_setfloat(&values[2 * i], points[i].x);
        atom_setfloat(&values[2 * i + 1], points[i].y);
    }
    object_attr_setvalueof(&x->ob, _common_symbols->s_midpoints, static_cast<long>(values.size()), values.data());
}

}  // namespace

long jpatchline_route(_jpatchline *x)
{
    if (!x || !x->patcher)
        return -1;
    t_pt start{}, end{};
    jpatchline_getstartpoint(x, &start.x, &start.y);
    jpatchline_getendpoint(x, &end.x, &end.y);
    const auto cell = [](double v) { return static_cast<int64_t>(v) / kCell; };
    jpatchline_routedata data(obstacles_of(x));
    _astar *search = astar_new(&x->ob, kTimeLimitMs);
    long result = -1;
    long count = 0;
    int64_t *cells = nullptr;
    if (search) {
        search->straightonly = 1;
        x->route = &data;
        result = astar_process(search, cell(start.x), cell(start.y) + 1, cell(end.x), cell(end.y) - 1);
        x->route = nullptr;
        if (result == 0)
            astar_getpath(search, &count, &cells);
        object_free(search);
    }
    if (result != 0 || count == 0) {
        jpatchline_lineup(x);
        return result != 0 ? result : -1;
    }
    std::vector<t_pt> points = bends(cells, count);
    sysmem_freeptr(cells);
    fit_to_ends(points, start, end);
    set_midpoints(x, points);
    return 0;
}

int64_t jpatchline_movementcost(_astar *search, _astarnode *from, int64_t cx, int64_t cy, int64_t direction)
{
    int64_t base = astar_movementcost(search, from, cx, cy, direction);
    if (direction != from->direction)
        base *= 2;
    if (cx < 0 || cy < 0)
        return base * 10;
    const auto *x = reinterpret_cast<const _jpatchline *>(search->client);
    const jpatchline_routedata *data = x ? x->route : nullptr;
    const Overlap overlap = data ? data->at(cx, cy) : kFree;
    return overlap == kInBox ? base * 50 : overlap == kInMargin ? base * 2 : base;
}
