// spatial_bench.cpp: the spatial queries on P10k, a chain of 10,000 boxes each joined to the next: the
// nearest box to a point outside them all, the next box below the first, and the span of all boxes
// given as a list and as every box of the patcher, each beside one linear pass over the same rectangles,
// read where the boxes keep them (the smallest distance, the nearest box below, the union). A cord's
// extent is its drawing, so the span with cords is measured with the cord views (bench/views).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "../support/patcher_up.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/sysmem.h"

namespace {

constexpr int kBoxes = 10000;

struct P10k {
    _jpatcher *p;
    std::vector<atom> boxes;
    std::vector<t_jbox *> records;
    P10k()
        : p(vorl::bench::patcher_from_text(vorl::bench::placeholder_patcher_text(
              kBoxes, 1, 100, kBoxes - 1, [](int c) { return vorl::bench::placeholder_cord{c, 0, c + 1}; })))
    {
        for (void *b : jpatcher_listitems(p->boxes)) {
            boxes.emplace_back();
            atom_setobj(&boxes.back(), b);
            records.push_back(static_cast<t_jbox *>(b));
        }
    }
};

P10k &chain()
{
    static P10k made;
    return made;
}

double gap(double v, double low, double high) { return v < low ? low - v : v > high ? v - high : 0.0; }

void BM_NearestBox(benchmark::State &state)
{
    P10k &c = chain();
    t_jbox *found = nullptr;
    for (auto _ : state) {
        jpatcher_nearestbox(&c.p->p_ob, nullptr, static_cast<long>(c.boxes.size()), c.boxes.data(), &found, 7500, -300);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_NearestBox)->Unit(benchmark::kMicrosecond);

void BM_NearestRectPass(benchmark::State &state)
{
    P10k &c = chain();
    for (auto _ : state) {
        double best = 1e10;
        size_t at = 0;
        for (size_t i = 0; i < c.records.size(); ++i) {
            const t_rect &r = c.records[i]->patching_rect;
            const double dx = gap(7500, r.x, r.x + r.width), dy = gap(-300, r.y, r.y + r.height);
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                at = i;
            }
        }
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_NearestRectPass)->Unit(benchmark::kMicrosecond);

void BM_NextBoxDown(benchmark::State &state)
{
    P10k &c = chain();
    auto *first = static_cast<t_jbox *>(atom_getobj(&c.boxes.front()));
    t_jbox *found = nullptr;
    for (auto _ : state) {
        jpatcher_findnextbox(&c.p->p_ob, nullptr, first, JPATCHER_DIR_DOWN, static_cast<long>(c.boxes.size()),
                             c.boxes.data(), &found);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_NextBoxDown)->Unit(benchmark::kMicrosecond);

void BM_NextRectPass(benchmark::State &state)
{
    P10k &c = chain();
    const t_rect ref = c.records.front()->patching_rect;
    for (auto _ : state) {
        double best = 1e10;
        size_t at = 0;
        for (size_t i = 1; i < c.records.size(); ++i) {
            const t_rect &r = c.records[i]->patching_rect;
            const double d = r.y - (ref.y + ref.height);
            const bool in_line = r.x <= ref.x + ref.width && r.x + r.width >= ref.x;
            if (d > 0 && in_line && d <= best) {
                best = d;
                at = i;
            }
        }
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_NextRectPass)->Unit(benchmark::kMicrosecond);

// Arg 0: the boxes given as a list; 1: every box, as a view asks it (no list).
void BM_Span(benchmark::State &state)
{
    P10k &c = chain();
    const bool listed = state.range(0) == 0;
    t_rect span{};
    for (auto _ : state) {
        jpatcher_boxspan_flags(&c.p->p_ob, nullptr, listed ? static_cast<long>(c.boxes.size()) : 0,
                               listed ? c.boxes.data() : nullptr, JPATCHER_SPAN_NOLINES, &span);
        benchmark::DoNotOptimize(span);
    }
}
BENCHMARK(BM_Span)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SpanRectPass(benchmark::State &state)
{
    P10k &c = chain();
    for (auto _ : state) {
        double left = 1e10, top = 1e10, right = -1e10, bottom = -1e10;
        for (const t_jbox *b : c.records) {
            const t_rect &r = b->patching_rect;
            left = std::min(left, r.x);
            top = std::min(top, r.y);
            right = std::max(right, r.x + r.width);
            bottom = std::max(bottom, r.y + r.height);
        }
        t_rect span{left, top, right - left, bottom - top};
        benchmark::DoNotOptimize(span);
    }
}
BENCHMARK(BM_SpanRectPass)->Unit(benchmark::kMicrosecond);

}  // namespace
