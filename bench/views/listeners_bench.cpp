// listeners_bench.cpp: 10^5 popup_show calls beside as many triggerAsyncUpdate calls on a plain toolkit
// updater, each batch then handed to the main loop; and one drag step of one box among 10,000 with its
// snapping beside the same step unsnapped.
#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "views/popups/popup_component.h"
#include "views/listeners/sizing_listener.h"
#include "views_chain.h"
#include "vorl/jpatcher_api.h"

namespace {

using vorl::bench::Chain;

constexpr int kShows = 100000, kBoxes = 10000;

struct Plain : juce::AsyncUpdater {
    void handleAsyncUpdate() override { ++updates; }
    int updates = 0;
};

void BM_PopupShow100k(benchmark::State &state)
{
    vorl::bench::views_up();
    void *popper = popup_new();
    for (auto _ : state) {
        for (int i = 0; i < kShows; ++i)
            popup_show(popper, nullptr, "1 2 3");
        juce::MessageManager::getInstance()->runDispatchLoopUntil(0);
    }
    popup_free(popper);
}
BENCHMARK(BM_PopupShow100k)->Unit(benchmark::kMillisecond);

void BM_TriggerAsyncUpdate100k(benchmark::State &state)
{
    vorl::bench::views_up();
    Plain plain;
    for (auto _ : state) {
        for (int i = 0; i < kShows; ++i)
            plain.triggerAsyncUpdate();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(0);
    }
    benchmark::DoNotOptimize(plain.updates);
}
BENCHMARK(BM_TriggerAsyncUpdate100k)->Unit(benchmark::kMillisecond);

Chain &canvas()
{
    static Chain made(kBoxes);
    return made;
}

// One box of the canvas dragged back and forth, snapped to its neighbours at each step or not.
void dragStep(benchmark::State &state, bool snapped)
{
    Chain &c = canvas();
    object_attr_setlong(c.view, gensym("snaptoobjects"), snapped ? 1 : 0);
    object_attr_setlong(c.view, gensym("gridsnap"), 0);
    object *box = jpatcher_get_firstobject(c.patcher);
    c.pc->getSelectedBoxes().selectOnly(c.pc->boxComponentFromBox(box));
    auto *listener = c.pc->findListener<vorl::views::SizingPatcherComponentListener>();
    c.pc->beginMoveSelectedBoxes(true);
    atom moving;
    atom_setobj(&moving, box);
    int step = 0;
    for (auto _ : state) {
        const double d = (++step & 1) ? 7 : 3;
        c.pc->moveBoxes(d, d);
        if (snapped)
            listener->snapBoxes(1, &moving, reinterpret_cast<t_jbox *>(box),
                                vorl::views::SnapLeft | vorl::views::SnapTop | vorl::views::SnapMove);
    }
    c.pc->endMoveBoxes(true);
    c.pc->deselectAll(vorl::views::PatcherComponentSelectionBoxes);
}

void BM_DragStepUnsnapped(benchmark::State &state) { dragStep(state, false); }
BENCHMARK(BM_DragStepUnsnapped)->Unit(benchmark::kMicrosecond);

void BM_DragStepSnapped(benchmark::State &state) { dragStep(state, true); }
BENCHMARK(BM_DragStepSnapped)->Unit(benchmark::kMicrosecond);

}  // namespace
