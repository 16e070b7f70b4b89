// boxlayer_bench.cpp: a box background of 1,000 stroked paths painted from a valid box layer against
// the same background redrawn into the layer before every paint, in the same run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../support/kernel_up.h"
#include "graphics/boxlayer/boxlayer.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr int path_count = 1000;
constexpr double box_side = 200;

struct Segment {
    double x0, y0, x1, y1, x2, y2;
};

const std::vector<Segment> &background_paths()
{
    static const std::vector<Segment> all = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> at(0, box_side);
        std::vector<Segment> out(path_count);
        for (auto &s : out)
            s = {at(random), at(random), at(random), at(random), at(random), at(random)};
        return out;
    }();
    return all;
}

void draw_background(t_jgraphics *g)
{
    jgraphics_set_source_rgba(g, 0.3, 0.5, 0.2, 1);
    jgraphics_set_line_width(g, 1.5);
    for (const Segment &s : background_paths()) {
        jgraphics_move_to(g, s.x0, s.y0);
        jgraphics_curve_to(g, s.x1, s.y1, s.x1, s.y1, s.x2, s.y2);
        jgraphics_stroke(g);
    }
}

// Paints the box's background from its layer into the view's surface at every iteration; redraw
// invalidates the layer first, so that each paint draws the 1,000 paths again.
void paint_background(benchmark::State &state, bool redraw)
{
    vorl::bench::kernel_up();
    qnew_init();
    boxlayer_initclass();
    t_boxlayer *layer = vorl::graphics::boxlayer_new(gensym("background"));
    if (!layer) {
        state.SkipWithError("no box layer");
        return;
    }
    t_jsurface *view = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 256, 256);
    t_jgraphics *g = jgraphics_create(view);
    long redrawn = 0;
    for (auto _ : state) {
        if (redraw)
            object_method(layer, gensym("invalidate"));
        if (t_jgraphics *lg = vorl::graphics::boxlayer_start(layer, box_side, box_side, 1, 1)) {
            draw_background(lg);
            vorl::graphics::boxlayer_end(layer);
            ++redrawn;
        }
        vorl::graphics::boxlayer_paint(layer, g, nullptr, 10, 10, 1);
    }
    state.counters["redrawn"] = static_cast<double>(redrawn);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(view);
    object_free(layer);
}

void BM_BoxLayerBackgroundFromValidLayer(benchmark::State &state) { paint_background(state, false); }
BENCHMARK(BM_BoxLayerBackgroundFromValidLayer)->Unit(benchmark::kMicrosecond);

void BM_BoxLayerBackgroundRedrawn(benchmark::State &state) { paint_background(state, true); }
BENCHMARK(BM_BoxLayerBackgroundRedrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
