// jpatchline_route.cpp: routing a cord. The obstacles are the boxes of the patcher and a 10-unit margin
// around each; the step cost keeps the path out of boxes, away from their edges and straight. Every cell
// the search considers asks for its cost, so the obstacles are indexed by tiles of the grid: a cell looks
// only at the rectangles of its own tile.
#include "views/patchline/jpatchline_route.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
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
// A tile is a whole number of cells, so that no cell straddles two tiles.
constexpr int kTile = 32 * kCell;

using Rect = juce::Rectangle<int>;

// The indexes of the rectangles of one list that reach into each tile.
class TileIndex {
public:
    void add(const Rect &r, int index)
    {
        if (r.isEmpty())
            return;
        for (int ty = tile(r.getY()); ty <= tile(r.getBottom() - 1); ++ty)
            for (int tx = tile(r.getX()); tx <= tile(r.getRight() - 1); ++tx)
                tiles_[key(tx, ty)].push_back(index);
    }
    bool anyIntersects(const juce::Array<Rect> &list, const Rect &cell) const
    {
        const auto found = tiles_.find(key(tile(cell.getX()), tile(cell.getY())));
        if (found == tiles_.end())
            return false;
        for (int i : found->second)
            if (list.getReference(i).intersects(cell))
                return true;
        return false;
    }

private:
    static int tile(int v) { return static_cast<int>(std::floor(static_cast<double>(v) / kTile)); }
    static uint64_t key(int tx, int ty) { return (static_cast<uint64_t>(static_cast<uint32_t>(ty)) << 32) | static_cast<uint32_t>(tx); }

    std::unordered_map<uint64_t, std::vector<int>> tiles_;
};

}  // namespace

// The obstacles of one route: each box's patching rectangle and that rectangle grown by the margin.
struct jpatchline_routedata {
    juce::Array<Rect> boxes;
    juce::Array<Rect> margins;
    TileIndex boxTiles;
    TileIndex marginTiles;
};

namespace {

Rect integer_rect(const t_rect &r)
{
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

// Every box is an obstacle, the cord's own two included, except one that encloses an end's box.
void gather_obstacles(_jpatchline *x, jpatchline_routedata &data)
{
    const auto encloses = [](t_jbox *b, t_jbox *end) {
        return end && b != end && jgraphics_rectcontainsrect(b->patching_rect, end->patching_rect);
    };
    for (void *item : jpatcher_listitems(x->patcher->boxes)) {
        auto *b = static_cast<t_jbox *>(item);
        if (encloses(b, x->box1) || encloses(b, x->box2))
            continue;
        const Rect r = integer_rect(b->patching_rect);
        if (r.getWidth() > 0 && r.getHeight() > 0) {
            data.boxTiles.add(r, data.boxes.size());
            data.boxes.add(r);
        }
        if (r.getWidth() >= -19 && r.getHeight() >= -19) {
            const Rect m(r.getX() - kMargin, r.getY() - kMargin, std::max(0, r.getWidth() + 2 * kMargin),
                         std::max(0, r.getHeight() + 2 * kMargin));
            data.marginTiles.add(m, data.margins.size());
            data.margins.add(m);
        }
    }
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
    jpatchline_routedata data;
    gather_obstacles(x, data);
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
    if (!data)
        return base;
    const Rect cellRect(static_cast<int>(cx * kCell), static_cast<int>(cy * kCell), kCell, kCell);
    if (data->boxTiles.anyIntersects(data->boxes, cellRect))
        return base * 50;
    if (data->marginTiles.anyIntersects(data->margins, cellRect))
        return base * 2;
    return base;
}
