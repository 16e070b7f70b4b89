// qd_bench.cpp: 100,000 legacy pen segments drawn through the legacy drawing state against the same
// drawing calls made directly on the context, in the same run, to show what the legacy layer costs.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../support/kernel_up.h"
#include "vorl/jgraphics.h"
#include "vorl/qd.h"

namespace {

constexpr int segment_count = 100000;
constexpr int side = 256;

struct Point {
    double x, y;
};

const std::vector<Point> &pen_points()
{
    static const std::vector<Point> all = [] {
        std::mt19937 random(5);
        std::uniform_int_distribution<int> at(0, side - 1);
        std::vector<Point> out(segment_count + 1);
        for (auto &p : out)
            p = {static_cast<double>(at(random)), static_cast<double>(at(random))};
        return out;
    }();
    return all;
}

void BM_QdLineTo(benchmark::State &state)
{
    const auto &points = pen_points();
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, side, side);
    t_jgraphics *g = jgraphics_create(surface);
    vorl::bench::kernel_up();
    qd_initclass();
    t_qd *qd = qd_new(g);
    for (auto _ : state) {
        qd_MoveTo(qd, points[0].x, points[0].y);
        for (int i = 1; i <= segment_count; ++i)
            qd_LineTo(qd, points[i].x, points[i].y);
    }
    state.SetItemsProcessed(state.iterations() * segment_count);
    object_free(qd);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
}
BENCHMARK(BM_QdLineTo)->Unit(benchmark::kMillisecond);

// What one legacy segment amounts to: a stroke of the pen's width, offset by half the pen, its caps
// square along the axes and round otherwise.
void BM_QdLineToAsDirectCalls(benchmark::State &state)
{
    const auto &points = pen_points();
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, side, side);
    t_jgraphics *g = jgraphics_create(surface);
    jgraphics_set_source_rgba(g, 0, 0, 0, 1);
    constexpr double pen = 1;
    for (auto _ : state)
        for (int i = 1; i <= segment_count; ++i) {
            const Point &a = points[i - 1];
            const Point &b = points[i];
            jgraphics_new_path(g);
            jgraphics_move_to(g, a.x + pen / 2, a.y + pen / 2);
            jgraphics_line_to(g, b.x + pen / 2, b.y + pen / 2);
            jgraphics_set_line_width(g, pen);
            jgraphics_set_line_cap(g, a.x == b.x || a.y == b.y ? JGRAPHICS_LINE_CAP_SQUARE : JGRAPHICS_LINE_CAP_ROUND);
            jgraphics_stroke(g);
        }
    state.SetItemsProcessed(state.iterations() * segment_count);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
}
BENCHMARK(BM_QdLineToAsDirectCalls)->Unit(benchmark::kMillisecond);

}  // namespace
