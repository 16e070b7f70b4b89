// cord_bench.cpp: cords measured beside the toolkit doing the same work directly, in the same run:
// 1,000 curved and bent cords painted through their "paint" against the same paths stroked with
// juce::Graphics into a picture of the same size (a second paint builds no path: the cords' paths are
// the peer's paths); "hittest" of a 5-unit square against 10,000 cords against the path-against-line
// test of the same paths on the square's four edges; and routing a cord across 1,000 boxes against a
// breadth-first search of the same grid of 3-unit cells, boxes blocking.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "../support/objects_up.h"
#include "../support/plus_box.h"
#include "graphics/context/jgraphics_juce.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/newobj_paint.h"
#include "views/patcherview/interface_jboxview_impl.h"
#include "views/patcherview/patcherview.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "views/patchline/jpatchline_gui.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/loader.h"
#include "vorl/message.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// As the application wires the views: the cords' screen half, the object box's painting, and the boxes'
// and cords' way to the view's drawing context (this program's other benchmarks paint through it as well).
const bool g_views_wired = [] {
    register_class_registration_hook("jpatchline", jpatchline_register_gui);
    register_class_registration_hook("newobj", jnewobj_register_paint);
    set_jboxview_interface(&vorl::views::jboxview_interface());
    return true;
}();

// A scene is made once, on first use, and kept for the run.
template <typename Scene>
Scene &scene()
{
    static Scene made;
    return made;
}

void views_up()
{
    static const bool done = [] {
        vorl::bench::objects_up();
        new juce::ScopedJuceInitialiser_GUI();  // kept for the whole run
        patcherview_initclass();
        return true;
    }();
    (void)done;
}

// n "+ 1" boxes at the given places, and a cord from each box to the one `stride` after it (none when
// stride is 0).
struct Cords {
    Cords(int n, int stride, t_rect (*place)(int))
    {
        views_up();
        std::string json = R"({"patcher": {"boxes": [)";
        for (int i = 0; i < n; ++i) {
            const t_rect r = place(i);
            json += (i ? ", " : "") + vorl::bench::plus_box_json(i, r);
        }
        json += "]}}";
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        auto *p = reinterpret_cast<_jpatcher *>(patcher);
        const std::vector<void *> boxes = jpatcher_listitems(p->boxes);
        for (size_t i = 0; stride > 0 && i + stride < boxes.size(); ++i)
            connect(boxes[i], boxes[i + stride]);
        for (void *line : jpatcher_listitems(p->lines))
            lines.push_back(static_cast<_jpatchline *>(line));
    }
    ~Cords() { object_free(patcher); }
    void connect(void *from, void *to) const
    {
        atom args[4];
        atom_setobj(args, from);
        atom_setlong(args + 1, 0);
        atom_setobj(args + 2, to);
        atom_setlong(args + 3, 0);
        object_method_typed(patcher, gensym("connect"), 4, args, nullptr);
    }
    object *patcher = nullptr;
    std::vector<_jpatchline *> lines;
};

// Columns of 20 boxes 35 apart, 50 across: each cord runs down to the box two below, or, at the foot
// of a column, up into the next column, curving back.
t_rect in_columns(int i) { return {10.0 + ((i / 20) * 50) % 1200, 10.0 + (i % 20) * 35.0, 40, 20}; }

struct PaintScene {
    PaintScene() : cords(1002, 2, in_columns)
    {
        atom args[2];
        atom_setobj(args, cords.patcher);
        atom_setsym(args + 1, _common_symbols->s_empty);
        view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
        surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, kWidth, kHeight);
        g = jgraphics_create(surface);
        patcherview_set_jgraphics(view, g);
        cords.lines.resize(1000);
        for (_jpatchline *x : cords.lines)
            jpatchline_getpath(x);
    }
    ~PaintScene()
    {
        patcherview_set_jgraphics(view, nullptr);
        jgraphics_destroy(g);
        jgraphics_surface_destroy(surface);
        object_free(view);
    }
    Cords cords;
    object *view = nullptr;
    t_jsurface *surface = nullptr;
    t_jgraphics *g = nullptr;
};


void BM_CordsPaint(benchmark::State &state)
{
    PaintScene &s = scene<PaintScene>();
    static symbol *const paint = gensym("paint");
    for (auto _ : state)
        for (_jpatchline *x : s.cords.lines)
            object_method(x, paint, s.view, nullptr, nullptr);
    // The paths painted are still the ones built before: painting built none.
    size_t rebuilt = 0;
    for (_jpatchline *x : s.cords.lines)
        rebuilt += x->path ? 0 : 1;
    state.counters["paths_missing"] = static_cast<double>(rebuilt);
}
BENCHMARK(BM_CordsPaint)->Unit(benchmark::kMillisecond);

void BM_CordsPaintToolkit(benchmark::State &state)
{
    PaintScene &s = scene<PaintScene>();
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    juce::Graphics graphics(image);
    const juce::PathStrokeType stroke(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    for (auto _ : state)
        for (_jpatchline *x : s.cords.lines) {
            graphics.setColour(juce::Colours::black);
            graphics.strokePath(*jgraphics_juce_path_from_path(x->path), stroke);
        }
}
BENCHMARK(BM_CordsPaintToolkit)->Unit(benchmark::kMillisecond);

// 10,000 cords, each down to the box 100 further on, and a square in the middle of the canvas.
Cords &hit_scene()
{
    static Cords cords(10100, 100, [](int i) { return t_rect{10.0 + (i % 100) * 12.0, 10.0 + (i / 100) * 8.0, 40, 20}; });
    return cords;
}

// Across the cords that leave the boxes of the 50th column.
constexpr t_rect kSquare{605, 398, 5, 5};

void BM_CordsHittest(benchmark::State &state)
{
    Cords &c = hit_scene();
    static symbol *const hittest = gensym("hittest");
    atom square[4];
    atom_setfloat(square, kSquare.x);
    atom_setfloat(square + 1, kSquare.y);
    atom_setfloat(square + 2, kSquare.width);
    atom_setfloat(square + 3, kSquare.height);
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (_jpatchline *x : c.lines) {
            atom rv{};
            object_method_typed(x, hittest, 4, square, &rv);
            hits += atom_getlong(&rv) >= 0 ? 1 : 0;
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_CordsHittest)->Unit(benchmark::kMillisecond);

void BM_CordsHittestToolkit(benchmark::State &state)
{
    Cords &c = hit_scene();
    const auto x0 = static_cast<float>(kSquare.x), y0 = static_cast<float>(kSquare.y);
    const auto x1 = static_cast<float>(kSquare.x + kSquare.width), y1 = static_cast<float>(kSquare.y + kSquare.height);
    const juce::Line<float> edges[] = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (_jpatchline *x : c.lines) {
            const juce::Path &path = *jgraphics_juce_path_from_path(jpatchline_getpath(x));
            for (const juce::Line<float> &edge : edges)
                if (path.intersectsLine(edge)) {
                    ++hits;
                    break;
                }
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_CordsHittestToolkit)->Unit(benchmark::kMillisecond);

// 1,000 boxes scattered over 1200 × 1200 by a fixed sequence, then the cord's two ends: the first box at
// the top left and the last at the bottom right.
t_rect scattered(int i)
{
    if (i == 0)
        return {20, 0, 40, 20};
    if (i == 1001)
        return {1180, 1260, 40, 20};
    const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    return {20.0 + (h % 1150), 40.0 + ((h >> 12) % 1180), 40, 20};
}

struct RouteScene {
    RouteScene() : cords(1002, 0, scattered)
    {
        auto *p = reinterpret_cast<_jpatcher *>(cords.patcher);
        cords.connect(jpatcher_getboxfromid(p, gensym("obj-1")), jpatcher_getboxfromid(p, gensym("obj-1002")));
        cord = static_cast<_jpatchline *>(jpatcher_listitems(p->lines).front());
        for (void *b : jpatcher_listitems(p->boxes))
            rects.push_back(static_cast<t_jbox *>(b)->patching_rect);
    }
    Cords cords;
    _jpatchline *cord = nullptr;
    std::vector<t_rect> rects;
};


void BM_CordRoute(benchmark::State &state)
{
    RouteScene &s = scene<RouteScene>();
    static symbol *const route = gensym("route");
    for (auto _ : state)
        benchmark::DoNotOptimize(object_method(s.cord, route));
    state.counters["midpoints"] = static_cast<double>(s.cord->trail ? s.cord->trail->count : 0);
}
BENCHMARK(BM_CordRoute)->Unit(benchmark::kMillisecond);

// The same search without costs: the grid of cells over the patcher, each cell a box touches blocked
// (the two ends' boxes too, as for the router), searched breadth first from below the outlet to above
// the inlet.
void BM_CordRouteBreadthFirst(benchmark::State &state)
{
    RouteScene &s = scene<RouteScene>();
    t_pt start{}, end{};
    jpatchline_getstartpoint(s.cord, &start.x, &start.y);
    jpatchline_getendpoint(s.cord, &end.x, &end.y);
    constexpr int kCells = 1400 / 3;
    const int sx = static_cast<int>(start.x) / 3, sy = static_cast<int>(start.y) / 3 + 1;
    const int gx = static_cast<int>(end.x) / 3, gy = static_cast<int>(end.y) / 3 - 1;
    long reached = 0;
    for (auto _ : state) {
        std::vector<char> blocked(kCells * kCells, 0);
        for (const t_rect &r : s.rects)
            for (int y = static_cast<int>(r.y) / 3; y <= static_cast<int>(r.y + r.height - 1) / 3; ++y)
                for (int x = static_cast<int>(r.x) / 3; x <= static_cast<int>(r.x + r.width - 1) / 3; ++x)
                    blocked[y * kCells + x] = 1;
        std::vector<int> from(kCells * kCells, -1);
        std::deque<int> open{sy * kCells + sx};
        from[open.front()] = open.front();
        blocked[gy * kCells + gx] = 0;
        while (!open.empty()) {
            const int at = open.front();
            open.pop_front();
            if (at == gy * kCells + gx)
                break;
            const int ax = at % kCells, ay = at / kCells;
            for (const auto &[dx, dy] : {std::pair{0, -1}, std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}}) {
                const int nx = ax + dx, ny = ay + dy;
                if (nx < 0 || ny < 0 || nx >= kCells || ny >= kCells)
                    continue;
                const int next = ny * kCells + nx;
                if (blocked[next] || from[next] >= 0)
                    continue;
                from[next] = at;
                open.push_back(next);
            }
        }
        reached = from[gy * kCells + gx] >= 0 ? 1 : 0;
        benchmark::DoNotOptimize(from.data());
    }
    state.counters["reached"] = static_cast<double>(reached);
}
BENCHMARK(BM_CordRouteBreadthFirst)->Unit(benchmark::kMillisecond);

}  // namespace
