// hittest_bench.cpp: the patcher hit test on a canvas of 10,000 boxes beside a linear scan of the same
// boxes' toolkit rectangles for the front-most one under the point, in the same run: a point on a box, a
// point in the gap between two columns of boxes, and that miss through the plain search, which tries
// every box from the nearest outwards; and one rubber-band step selecting a block of 100 boxes beside a
// scan for the rectangles the band meets.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>
#include <vector>

#include "views/canvas/jbox_hittest.h"
#include "views_chain.h"

namespace {

using vorl::bench::Chain;
using vorl::bench::place;

constexpr int kBoxes = 10000;
// The middle of box 5,000, and a point 10 units from the boxes on either side of a column gap.
const t_pt kOnBox{place(5000).x + 20, place(5000).y + 11};
const t_pt kInGap{place(5000).x + 50, place(5000).y + 11};

// The search bounded by the reach of the boxes, as jpatcher_hittest runs it, or the plain one.
void hit(benchmark::State &state, t_pt at, bool bounded)
{
    Chain chain(kBoxes);
    const double reach = bounded ? vorl::views::hit_reach(chain.patcher) : std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        t_hittest_result part = HitTestNone;
        t_jbox *found = nullptr;
        uint64_t index = 0;
        vorl::views::hittest_within(chain.patcher, chain.view, &part, &found, &index, at, reach);
        benchmark::DoNotOptimize(found);
    }
}

void scan(benchmark::State &state, t_pt at)
{
    std::vector<juce::Rectangle<double>> rects;
    for (int i = 0; i < kBoxes; ++i) {
        const t_rect r = place(i);
        rects.emplace_back(r.x, r.y, r.width, r.height);
    }
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < kBoxes; ++i)
            if (rects[static_cast<size_t>(i)].contains(at.x, at.y))
                found = i;
        benchmark::DoNotOptimize(found);
    }
}

void BM_HitTestOnBox(benchmark::State &state) { hit(state, kOnBox, true); }
BENCHMARK(BM_HitTestOnBox)->Unit(benchmark::kMicrosecond);

void BM_HitTestMiss(benchmark::State &state) { hit(state, kInGap, true); }
BENCHMARK(BM_HitTestMiss)->Unit(benchmark::kMicrosecond);

void BM_HitTestMissTryingEveryBox(benchmark::State &state) { hit(state, kInGap, false); }
BENCHMARK(BM_HitTestMissTryingEveryBox)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RectangleScanOnBox(benchmark::State &state) { scan(state, kOnBox); }
BENCHMARK(BM_RectangleScanOnBox)->Unit(benchmark::kMicrosecond);

void BM_RectangleScanMiss(benchmark::State &state) { scan(state, kInGap); }
BENCHMARK(BM_RectangleScanMiss)->Unit(benchmark::kMicrosecond);

// The band over 4 columns of 25 boxes, in canvas pixels at 100 %.
juce::Rectangle<int> band(const Chain &chain)
{
    const auto a = chain.pc->getZoomController()->canvasToReference(place(5000).x - 5, 0);
    const auto b = chain.pc->getZoomController()->canvasToReference(place(5075).x + 45, 800);
    return juce::Rectangle<float>(a, b).getSmallestIntegerContainer();
}

void BM_SelectWithinStep(benchmark::State &state)
{
    Chain chain(kBoxes);
    const juce::Rectangle<int> r = band(chain);
    for (auto _ : state) {
        chain.pc->selectWithin(true, false, &r, true);
        benchmark::DoNotOptimize(chain.pc->getSelectedBoxes().getNumSelected());
    }
    state.counters["selected"] = chain.pc->getSelectedBoxes().getNumSelected();
}
BENCHMARK(BM_SelectWithinStep)->Unit(benchmark::kMicrosecond);

void BM_RectangleScanWithin(benchmark::State &state)
{
    Chain chain(kBoxes);
    const juce::Rectangle<int> r = band(chain);
    std::vector<juce::Rectangle<int>> rects;
    for (int i = 0; i < kBoxes; ++i) {
        const t_rect p = place(i);
        const auto a = chain.pc->getZoomController()->canvasToReference(p.x, p.y);
        const auto b = chain.pc->getZoomController()->canvasToReference(p.x + p.width, p.y + p.height);
        rects.push_back(juce::Rectangle<float>(a, b).getSmallestIntegerContainer());
    }
    std::vector<int> inside;
    for (auto _ : state) {
        inside.clear();
        for (int i = 0; i < kBoxes; ++i)
            if (r.intersects(rects[static_cast<size_t>(i)]))
                inside.push_back(i);
        benchmark::DoNotOptimize(inside.data());
    }
    state.counters["selected"] = static_cast<double>(inside.size());
}
BENCHMARK(BM_RectangleScanWithin)->Unit(benchmark::kMicrosecond);

}  // namespace
