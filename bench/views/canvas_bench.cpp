// canvas_bench.cpp: patcher canvases of chains of "+ 1" boxes painted through their box views beside the
// same scene painted straight with the toolkit (one child component per box drawing its box, inlets and
// text), in the same run: a 1,000-box canvas into 1280 × 800 from valid layers and on its first paint,
// one box repainted after its colour changed against one toolkit child, the memory of a box view
// against a child buffered to an image of its size, and the bounds update of a 10,000-box canvas
// against a bare union of the boxes' rectangles.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../kernel/alloc_count.h"
#include "views_chain.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/object.h"

namespace {

using vorl::bench::kHeight;
using vorl::bench::kWidth;
using vorl::bench::place;
using vorl::bench::PlainBox;
using vorl::bench::PlainScene;

using vorl::bench::Chain;
using vorl::bench::views_up;

void paint_into(juce::Component &c, juce::Image &image)
{
    juce::Graphics g(image);
    c.paintEntireComponent(g, true);
}

void BM_CanvasPaintValidLayers(benchmark::State &state)
{
    Chain chain(1000);
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    paint_into(chain.content(), image);
    for (auto _ : state)
        paint_into(chain.content(), image);
}
BENCHMARK(BM_CanvasPaintValidLayers)->Unit(benchmark::kMillisecond);

// Every box view's layers and cached image dropped before each paint.
void BM_CanvasFirstPaint(benchmark::State &state)
{
    Chain chain(1000);
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    for (auto _ : state) {
        state.PauseTiming();
        for (vorl::views::SelectableComponent *v : chain.pc->getBoxComponents()) {
            static_cast<vorl::views::BoxComponent *>(v)->invalidateAllLayers();
            v->repaint();
        }
        state.ResumeTiming();
        paint_into(chain.content(), image);
    }
}
BENCHMARK(BM_CanvasFirstPaint)->Unit(benchmark::kMillisecond);

void BM_JucePaint(benchmark::State &state)
{
    views_up();
    PlainScene scene(1000);
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    for (auto _ : state)
        paint_into(scene.root, image);
}
BENCHMARK(BM_JucePaint)->Unit(benchmark::kMillisecond);

// One box's fill changed: its layers are drawn again and the canvas repainted over the box alone,
// with the box view cached in an image or, as the toolkit child is, not.
void repaint_one_box(benchmark::State &state, bool cached)
{
    Chain chain(1000);
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    paint_into(chain.content(), image);
    auto *view = static_cast<vorl::views::BoxComponent *>(chain.pc->getBoxComponents()[500]);
    if (!cached)
        view->setBufferedToImage(false);
    const juce::Rectangle<int> area = view->getBoundsInParent();
    int step = 0;
    for (auto _ : state) {
        auto *p = reinterpret_cast<t_jbox *>(view->getObject());
        p->color = (step++ & 1) ? t_jrgba{1, 0, 0, 1} : t_jrgba{0, 0, 1, 1};
        view->invalidateFrame();
        view->repaint();
        juce::Graphics g(image);
        g.reduceClipRegion(area);
        chain.content().paintEntireComponent(g, true);
    }
}

void BM_CanvasRepaintOneBoxAfterColourChange(benchmark::State &state) { repaint_one_box(state, true); }
BENCHMARK(BM_CanvasRepaintOneBoxAfterColourChange)->Unit(benchmark::kMicrosecond);

void BM_CanvasRepaintOneUncachedBox(benchmark::State &state) { repaint_one_box(state, false); }
BENCHMARK(BM_CanvasRepaintOneUncachedBox)->Unit(benchmark::kMicrosecond);

void BM_JuceRepaintOneChild(benchmark::State &state)
{
    views_up();
    PlainScene scene(1000);
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    paint_into(scene.root, image);
    PlainBox &box = *scene.boxes[500];
    int step = 0;
    for (auto _ : state) {
        box.fill = (step++ & 1) ? juce::Colours::red : juce::Colours::blue;
        juce::Graphics g(image);
        g.reduceClipRegion(box.getBounds());
        scene.root.paintEntireComponent(g, true);
    }
}
BENCHMARK(BM_JuceRepaintOneChild)->Unit(benchmark::kMicrosecond);

// What a painted box view holds per box (layers and cached image included), against a toolkit child
// buffered to an image of its size.
void BM_CanvasMemoryPerBoxView(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = vorl::bench::held_bytes();
        Chain chain(1000);
        const long loaded = vorl::bench::held_bytes();
        juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
        const long withImage = vorl::bench::held_bytes();
        paint_into(chain.content(), image);
        const long painted = vorl::bench::held_bytes();
        state.counters["bytes_per_box"] = static_cast<double>(painted - withImage) / 1000.0;
        state.counters["bytes_per_box_and_model"] = static_cast<double>(loaded - before + painted - withImage) / 1000.0;
    }
}
BENCHMARK(BM_CanvasMemoryPerBoxView)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_JuceMemoryPerBufferedChild(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = vorl::bench::held_bytes();
        views_up();
        PlainScene scene(1000, true);
        juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
        paint_into(scene.root, image);
        const long after = vorl::bench::held_bytes();
        state.counters["bytes_per_box"] =
            static_cast<double>(after - before - static_cast<long>(kWidth) * kHeight * 4) / 1000.0;
    }
}
BENCHMARK(BM_JuceMemoryPerBufferedChild)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CanvasUpdateBounds(benchmark::State &state)
{
    Chain chain(10000);
    for (auto _ : state)
        chain.pc->doUpdateBounds(true, true);
}
BENCHMARK(BM_CanvasUpdateBounds)->Unit(benchmark::kMicrosecond);

// The union of rectangles, as the plain loops beside the span add them.
struct Union {
    double left = 1e10, top = 1e10, right = -1e10, bottom = -1e10;
    void add(const t_rect &r)
    {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    double sum() const { return left + top + right + bottom; }
};

// The chain's box records in the patcher's order of boxes.
std::vector<const t_jbox *> box_records(const Chain &chain)
{
    std::vector<const t_jbox *> boxes;
    for (object *b = jpatcher_get_firstobject(chain.patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        boxes.push_back(reinterpret_cast<const t_jbox *>(b));
    return boxes;
}

// The span of every box and cord as the view asks it, beside one pass over the same rectangles (the
// boxes' read from their records, the cords' drawn extents taken once beforehand).
void BM_SpanWithCords(benchmark::State &state)
{
    Chain chain(10000);
    t_rect span{};
    for (auto _ : state) {
        jpatcher_boxspan(chain.patcher, chain.view, 0, nullptr, &span);
        benchmark::DoNotOptimize(span);
    }
}
BENCHMARK(BM_SpanWithCords)->Unit(benchmark::kMicrosecond);

void BM_BareUnionOfBoxesAndCords(benchmark::State &state)
{
    Chain chain(10000);
    const std::vector<const t_jbox *> boxes = box_records(chain);
    std::vector<t_rect> cords;
    for (object *line = jpatcher_get_firstline(chain.patcher); line; line = jpatchline_get_nextline(line)) {
        t_rect r{};
        jpatchline_getbounds(reinterpret_cast<_jpatchline *>(line), &r);
        cords.push_back(r);
    }
    for (auto _ : state) {
        Union u;
        for (const t_jbox *b : boxes)
            u.add(b->patching_rect);
        for (const t_rect &r : cords)
            u.add(r);
        benchmark::DoNotOptimize(u.sum());
    }
}
BENCHMARK(BM_BareUnionOfBoxesAndCords)->Unit(benchmark::kMicrosecond);

// The same rectangles united in a plain loop over a contiguous copy of them.
void BM_BareUnionOfRectangles(benchmark::State &state)
{
    std::vector<t_rect> rects;
    for (int i = 0; i < 10000; ++i)
        rects.push_back(place(i));
    for (auto _ : state) {
        Union u;
        for (const t_rect &r : rects)
            u.add(r);
        benchmark::DoNotOptimize(u.sum());
    }
}
BENCHMARK(BM_BareUnionOfRectangles)->Unit(benchmark::kMicrosecond);

// The same loop reading each rectangle from its box's record, in the patcher's order of boxes.
void BM_BareUnionOfBoxRecords(benchmark::State &state)
{
    Chain chain(10000);
    const std::vector<const t_jbox *> boxes = box_records(chain);
    for (auto _ : state) {
        Union u;
        for (const t_jbox *b : boxes)
            u.add(b->patching_rect);
        benchmark::DoNotOptimize(u.sum());
    }
}
BENCHMARK(BM_BareUnionOfBoxRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
