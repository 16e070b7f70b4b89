// spatial_bench.cpp: the spatial queries on P10k, a chain of 10,000 boxes each joined to the next: the
// nearest box to a point outside them all, the next box below the first, and the span of all boxes
// without and with their cords, each beside one linear pass over the same rectangles, read where the
// boxes keep them (the smallest distance, the nearest box below, the union; with the cords, the union of
// the boxes' and the cords' rectangles, taken once beforehand).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "../support/patcher_up.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatchline_path.h"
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
    std::vector<t_rect> cord_rects;
    P10k()
        : p(vorl::bench::patcher_from_text(vorl::bench::placeholder_patcher_text(
              kBoxes, 1, 100, kBoxes - 1, [](int c) { return vorl::bench::placeholder_cord{c, 0, c + 1}; })))
    {
        for (void *b : jpatcher_listitems(p->boxes)) {
            boxes.emplace_back();
            atom_setobj(&boxes.back(), b);
            records.push_back(static_cast<t_jbox *>(b));
        }
        for (void *cord : jpatcher_listitems(p->lines)) {
            t_rect r{};
            jpatchline_getbounds(static_cast<_jpatchline *>(cord), &r);
            cord_rects.push_back(r);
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

// Arg 0: the boxes alone; 1: with the 9,999 cords between them; 2: the same as a view asks it, for
// every box (no list given).
void BM_Span(benchmark::State &state)
{
    P10k &c = chain();
    const long flags = state.range(0) ? 0 : JPATCHER_SPAN_NOLINES;
    const bool listed = state.range(0) < 2;
    t_rect span{};
    for (auto _ : state) {
        jpatcher_boxspan_flags(&c.p->p_ob, nullptr, listed ? static_cast<long>(c.boxes.size()) : 0,
                               listed ? c.boxes.data() : nullptr, flags, &span);
        benchmark::DoNotOptimize(span);
    }
}
BENCHMARK(BM_Span)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

struct Union {
    double left = 1e10, top = 1e10, right = -1e10, bottom = -1e10;
    void add(const t_rect &r)
    {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
};

// Arg 0: the boxes' rectangles; 1: those and the cords'.
void BM_SpanRectPass(benchmark::State &state)
{
    P10k &c = chain();
    for (auto _ : state) {
        Union u;
        for (const t_jbox *b : c.records)
            u.add(b->patching_rect);
        if (state.range(0))
            for (const t_rect &r : c.cord_rects)
                u.add(r);
        t_rect span{u.left, u.top, u.right - u.left, u.bottom - u.top};
        benchmark::DoNotOptimize(span);
    }
}
BENCHMARK(BM_SpanRectPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
