// moveboxes_bench.cpp: moving and sizing 1,000 selected boxes of an unlocked view, per drag step, beside
// setting the same rectangles straight through jbox_set_patching_rect in one bulk update; snapping a
// dragged point to the box edges of a 10,000-box canvas beside a linear scan of every box's edges; and
// snapping one moved box among those 10,000 (snapBoxes) beside a linear scan of their edges and middles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include "patcher/cords/jpatcher_bulkupdate.h"
#include "views/box/boxcomponent.h"
#include "views/listeners/sizing_listener.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views_chain.h"
#include "vorl/jpatcher_api.h"

namespace {

using vorl::bench::Chain;
using vorl::bench::place;

constexpr int kMoved = 1000, kSnapBoxes = 10000;

Chain &moved()
{
    static Chain made(kMoved);
    return made;
}

Chain &snapped()
{
    static Chain made(kSnapBoxes);
    return made;
}

void selectAll(Chain &c)
{
    juce::Array<vorl::views::SelectableComponent *> all(c.pc->getBoxComponents());
    c.pc->getSelectedBoxes().setSelectedComponents(all);
}

// Drag steps go back and forth by whole units so that every step changes every box.
double stepOffset(int step) { return (step & 1) ? 7 : 3; }

void BM_MoveSelectedBoxesStep(benchmark::State &state)
{
    Chain &c = moved();
    selectAll(c);
    c.pc->beginMoveSelectedBoxes(true);
    int step = 0;
    for (auto _ : state) {
        const double d = stepOffset(++step);
        c.pc->moveBoxes(d, d);
    }
    c.pc->endMoveBoxes(true);
    c.pc->deselectAll(vorl::views::PatcherComponentSelectionBoxes);
}
BENCHMARK(BM_MoveSelectedBoxesStep)->Unit(benchmark::kMicrosecond);

void BM_SizeSelectedBoxesStep(benchmark::State &state)
{
    Chain &c = moved();
    selectAll(c);
    c.pc->beginSizeSelectedBoxes(true, vorl::views::SizeRight);
    int step = 0;
    for (auto _ : state) {
        const double d = stepOffset(++step);
        c.pc->sizeBoxes(d, 0);
    }
    c.pc->endSizeBoxes();
    c.pc->deselectAll(vorl::views::PatcherComponentSelectionBoxes);
}
BENCHMARK(BM_SizeSelectedBoxesStep)->Unit(benchmark::kMicrosecond);

// The peer: the same 1,000 boxes given their next rectangles directly, in one bulk update per step.
void setRectsDirectly(benchmark::State &state, bool size)
{
    Chain &c = moved();
    std::vector<t_jbox *> boxes;
    for (object *b = jpatcher_get_firstobject(c.patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        boxes.push_back(reinterpret_cast<t_jbox *>(b));
    auto *p = reinterpret_cast<_jpatcher *>(c.patcher);
    int step = 0;
    for (auto _ : state) {
        const double d = stepOffset(++step);
        jpatcher_beginbulkupdate(p);
        for (size_t i = 0; i < boxes.size(); ++i) {
            t_rect r = place(static_cast<int>(i));
            if (size)
                r.width += d;
            else
                r.x += d, r.y += d;
            jbox_set_patching_rect(boxes[i], &r);
        }
        jpatcher_finishbulkupdate(p);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        t_rect r = place(static_cast<int>(i));
        jbox_set_patching_rect(boxes[i], &r);
    }
}

void BM_MoveRectsDirectlyStep(benchmark::State &state) { setRectsDirectly(state, false); }
BENCHMARK(BM_MoveRectsDirectlyStep)->Unit(benchmark::kMicrosecond);

void BM_SizeRectsDirectlyStep(benchmark::State &state) { setRectsDirectly(state, true); }
BENCHMARK(BM_SizeRectsDirectlyStep)->Unit(benchmark::kMicrosecond);

// A point 2 units right of and 2 below a box's corner, over the middle of the canvas in view.
const juce::Point<int> kDragged{static_cast<int>(place(300).x + 2), static_cast<int>(place(300).y + 2)};

void BM_SnapDraggedPointToBoxes(benchmark::State &state)
{
    Chain &c = snapped();
    // Both settings off: Command snaps to the boxes.
    object_attr_setlong(c.view, gensym("gridsnap"), 0);
    object_attr_setlong(c.view, gensym("snaptoobjects"), 0);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::commandModifier);
    const juce::DragAndDropTarget::SourceDetails details(vorl::views::PatcherComponent::interpretText("http://a"),
                                                         nullptr, kDragged);
    for (auto _ : state) {
        juce::Point<int> p = kDragged;
        c.pc->itemSnapDragPosition(details, p);
        benchmark::DoNotOptimize(p);
    }
    juce::ModifierKeys::currentModifiers = {};
}
BENCHMARK(BM_SnapDraggedPointToBoxes)->Unit(benchmark::kMicrosecond);

// The peer: the nearest left edge and the nearest top edge within 3 units, over every box.
void BM_SnapDraggedPointLinearScan(benchmark::State &state)
{
    std::vector<t_rect> rects;
    for (int i = 0; i < kSnapBoxes; ++i)
        rects.push_back(place(i));
    for (auto _ : state) {
        double x = kDragged.x, y = kDragged.y, bestX = 3.0001, bestY = 3.0001;
        double sx = x, sy = y;
        for (const t_rect &r : rects) {
            if (std::abs(r.x - x) < bestX)
                bestX = std::abs(r.x - x), sx = r.x;
            if (std::abs(r.y - y) < bestY)
                bestY = std::abs(r.y - y), sy = r.y;
        }
        benchmark::DoNotOptimize(sx);
        benchmark::DoNotOptimize(sy);
    }
}
BENCHMARK(BM_SnapDraggedPointLinearScan)->Unit(benchmark::kMicrosecond);

// The box moved by the snapping benchmarks: one in the middle of the canvas in view.
constexpr int kSnappedBox = 300;

void BM_SnapBoxesOneAmong10k(benchmark::State &state)
{
    Chain &c = snapped();
    object_attr_setlong(c.view, gensym("gridsnap"), 0);
    object_attr_setlong(c.view, gensym("snaptoobjects"), 1);
    object *box = jpatcher_get_firstobject(c.patcher);
    for (int i = 0; i < kSnappedBox && box; ++i)
        box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box));
    c.pc->getSelectedBoxes().selectOnly(c.pc->boxComponentFromBox(box));
    auto *listener = c.pc->findListener<vorl::views::SizingPatcherComponentListener>();
    c.pc->beginMoveSelectedBoxes(true);
    atom moving;
    atom_setobj(&moving, box);
    for (auto _ : state)
        listener->snapBoxes(1, &moving, reinterpret_cast<t_jbox *>(box),
                            vorl::views::SnapLeft | vorl::views::SnapTop | vorl::views::SnapMove);
    c.pc->endMoveBoxes(true);
    c.pc->deselectAll(vorl::views::PatcherComponentSelectionBoxes);
    object_attr_setlong(c.view, gensym("snaptoobjects"), 0);
}
BENCHMARK(BM_SnapBoxesOneAmong10k)->Unit(benchmark::kMicrosecond);

// The peer: for the moved box's left, right and middle across and its top, bottom and middle down, the
// nearest edge or middle of every other box within 3 units.
void BM_SnapBoxesLinearScan(benchmark::State &state)
{
    std::vector<t_rect> rects;
    for (int i = 0; i < kSnapBoxes; ++i)
        rects.push_back(place(i));
    const t_rect m = place(kSnappedBox);
    const double mine[2][3] = {{m.x, m.x + m.width, m.x + m.width / 2}, {m.y, m.y + m.height, m.y + m.height / 2}};
    for (auto _ : state) {
        double best[2] = {3.0001, 3.0001}, snap[2] = {0, 0};
        for (size_t i = 0; i < rects.size(); ++i) {
            if (i == kSnappedBox)
                continue;
            const t_rect &r = rects[i];
            const double theirs[2][3] = {{r.x, r.x + r.width, r.x + r.width / 2},
                                         {r.y, r.y + r.height, r.y + r.height / 2}};
            for (int axis = 0; axis < 2; ++axis)
                for (const double a : mine[axis])
                    for (const double b : theirs[axis])
                        if (std::abs(a - b) < best[axis])
                            best[axis] = std::abs(a - b), snap[axis] = b - a;
        }
        benchmark::DoNotOptimize(snap);
    }
}
BENCHMARK(BM_SnapBoxesLinearScan)->Unit(benchmark::kMicrosecond);

}  // namespace
