// jpatchline_polyline.cpp: hit testing and routing of a cord as a polyline of straight segments. The
// router is the cord itself as the client of a grid search: its step cost favours straight runs and
// makes cells inside boxes expensive, so the path bends around them.
#include "patcher/editing/jpatchline_polyline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/cords/jpatchline_path.h"
#include "patcher/editing/astar.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

constexpr double kCell = 3.0;
constexpr int64_t kTimeLimitMs = 1500;
constexpr int64_t kStep = 10;
constexpr int64_t kTurn = 20;
constexpr int64_t kInsideBox = 1000;

// Whether the segment from a to b touches the rectangle (the parametric clip of the segment).
bool segment_touches(t_pt a, t_pt b, const t_rect &r)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x, r.x + r.width - a.x, a.y - r.y, r.y + r.height - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

int64_t cell_of(double v) { return static_cast<int64_t>(std::floor(v / kCell)); }

// The rectangles of the boxes of the patcher whose cord is being routed, read once per route: the step
// cost asks about them for every cell the search looks at. Routing runs on the main thread, one cord at
// a time.
const std::vector<t_rect> *g_obstacles = nullptr;

bool cell_in_box(int64_t cx, int64_t cy)
{
    const t_rect cell{cx * kCell, cy * kCell, kCell, kCell};
    for (const t_rect &r : *g_obstacles)
        if (cell.x < r.x + r.width && r.x < cell.x + cell.width && cell.y < r.y + r.height && r.y < cell.y + cell.height)
            return true;
    return false;
}

// The router's step cost, called by the search with the cord as its client.
int64_t movementcost(_astar *, _astarnode *from, int64_t x, int64_t y, int64_t direction)
{
    int64_t cost = kStep;
    if (from->parent && from->direction != direction)
        cost += kTurn;
    if (g_obstacles && cell_in_box(x, y))
        cost += kInsideBox;
    return cost;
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

// The bends of a cell path as points: a cell where the path turns, placed on the start's x while in the
// start's column and on the end's x while in the end's column, so that the runs from the iolets stay
// straight.
std::vector<t_pt> bends(const int64_t *cells, long count, t_pt start, t_pt end)
{
    std::vector<t_pt> points;
    const auto coord = [&](int64_t c, int64_t startcell, int64_t endcell, double s, double e) {
        return c == startcell ? s : c == endcell ? e : c * kCell;
    };
    for (long i = 1; i + 1 < count; ++i) {
        const int64_t *a = cells + 2 * (i - 1), *b = cells + 2 * i, *c = cells + 2 * (i + 1);
        const bool turns = (b[0] - a[0]) != (c[0] - b[0]) || (b[1] - a[1]) != (c[1] - b[1]);
        if (turns)
            points.push_back({coord(b[0], cells[0], cells[2 * count - 2], start.x, end.x), b[1] * kCell});
    }
    return points;
}

}  // namespace

long jpatchline_hittest(_jpatchline *x, const t_rect *rect, long *part)
{
    if (!x || !rect || !part)
        return -1;
    *part = -1;
    const std::vector<t_pt> points = jpatchline_pathpoints(x);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (segment_touches(points[i], points[i + 1], *rect)) {
            *part = static_cast<long>(i);
            break;
        }
    return 0;
}

long jpatchline_route(_jpatchline *x)
{
    if (!x || !x->box1 || !x->box2)
        return -1;
    t_pt start{}, end{};
    jpatchline_getstartpoint(x, &start.x, &start.y);
    jpatchline_getendpoint(x, &end.x, &end.y);
    _astar *search = astar_new(&x->ob, kTimeLimitMs);
    if (!search)
        return -1;
    search->straightonly = 1;
    std::vector<t_rect> obstacles;
    for (void *item : jpatcher_listitems(x->patcher->boxes))
        obstacles.push_back(static_cast<t_jbox *>(item)->patching_rect);
    g_obstacles = &obstacles;
    long count = 0;
    int64_t *cells = nullptr;
    if (astar_process(search, cell_of(start.x), cell_of(start.y) + 1, cell_of(end.x), cell_of(end.y) - 1) == 0)
        astar_getpath(search, &count, &cells);
    g_obstacles = nullptr;
    object_free(search);
    set_midpoints(x, count > 0 ? bends(cells, count, start, end) : std::vector<t_pt>{});
    sysmem_freeptr(cells);
    return 0;
}

void jpatchline_polyline_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatchline_hittest), "hittest", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchline_route), "route", 0);
    class_addmethod(c, as_method(movementcost), "movementcost", AT_DIRECT, 0);
}
