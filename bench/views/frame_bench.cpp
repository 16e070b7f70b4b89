// frame_bench.cpp: the patcher window frame's own work beside the toolkit doing the same, in the same run:
// the frame's layout (four toolbars that take room, the find, message and transport bars in) beside one
// setBounds pass over the same children with the same rectangles (goal: at most 2 times as long, and no
// allocation), and a bar container's 250 ms slide beside the toolkit's component animator moving a bare
// component as far in the same time (goal: at least 0.9 times its frames). Frames are counted as the
// moves the component hears.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "../kernel/alloc_count.h"
#include "views/frame/bar_container.h"
#include "views/frame/patcherframecomponent.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "frame_view.h"
#include "views_up.h"

namespace {

using vorl::views::PatcherFrameComponent;
using vorl::views::PatcherToolbarComponent;

struct FrameScene {
    FrameScene()
    {
        vorl::bench::views_up();
        view = vorl::bench::benchview_new(canvas, "patchereditor");
        frame = std::make_unique<PatcherFrameComponent>(&view->ob);
        frame->setBounds(0, 0, 800, 600);
        frame->setToolbarMode(1, false);
        for (int position : {0, 1, 2, 3}) {
            PatcherToolbarComponent &t = frame->getToolbar(position);
            t.setSize(t.isVertical() ? 30 : 800, t.isVertical() ? 600 : 30);
            t.setVisible(true);
        }
        frame->getMessageBar().setMessage("", "message", "", "", nullptr, {});
        frame->getBarContainer(PatcherFrameComponent::messageContainer).animateBar(true, 0);
        frame->setFindVisible(true, true);
        frame->setTransportBarVisible(true);
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
        frame->layout(0);
        // The same children and rectangles for the toolkit's pass.
        for (juce::Component *c : {frame->getFocusContainer(), static_cast<juce::Component *>(&canvas)})
            placed.push_back({c, c->getBounds()});
        for (int position : {0, 1, 2, 3})
            placed.push_back({&frame->getToolbar(position), frame->getToolbar(position).getBounds()});
    }
    ~FrameScene()
    {
        frame.reset();
        object_free(view);
    }
    juce::Component canvas;
    vorl::bench::benchview *view = nullptr;
    std::unique_ptr<PatcherFrameComponent> frame;
    std::vector<std::pair<juce::Component *, juce::Rectangle<int>>> placed;
};

void BM_FrameLayout(benchmark::State &state)
{
    FrameScene scene;
    vorl::bench::AllocationCount count;
    for (auto _ : state)
        scene.frame->layout(0);
    count.report(state);
}
BENCHMARK(BM_FrameLayout);

void BM_FrameLayoutToolkitPass(benchmark::State &state)
{
    FrameScene scene;
    vorl::bench::AllocationCount count;
    for (auto _ : state)
        for (const auto &[component, bounds] : scene.placed)
            component->setBounds(bounds);
    count.report(state);
}
BENCHMARK(BM_FrameLayoutToolkitPass);

// Counts the moves a component hears while it slides.
struct MoveCounter : juce::ComponentListener {
    void componentMovedOrResized(juce::Component &, bool moved, bool) override { frames += moved ? 1 : 0; }
    long frames = 0;
};

void run_until_still(juce::Component &c)
{
    juce::ComponentAnimator &animator = juce::Desktop::getInstance().getAnimator();
    while (animator.isAnimating(&c))
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

// A 600 × 400 window holding the children.
void showOnDesktop(juce::Component &parent, std::initializer_list<juce::Component *> children)
{
    parent.setBounds(0, 0, 600, 400);
    for (juce::Component *c : children)
        parent.addAndMakeVisible(c);
    parent.addToDesktop(0);
    parent.setVisible(true);
}

void BM_BarSlide250ms(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    juce::Component parent, top;
    top.setBounds(0, 0, 600, 30);
    vorl::views::BarComponent bar("transport");
    bar.setSize(600, 26);
    using P = vorl::views::ComponentPositioner;
    vorl::views::PatcherFrameBarContainerComponent container(nullptr, &bar, P::top, &top, P::move, nullptr,
                                                             P::resize, nullptr, P::move, nullptr, P::resize);
    showOnDesktop(parent, {&top, &container});
    MoveCounter moves;
    container.addComponentListener(&moves);
    for (auto _ : state) {
        container.animateBar(!container.isSlidIn(), 250);
        run_until_still(container);
    }
    container.removeComponentListener(&moves);
    container.setBarComponent(nullptr);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(moves.frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BarSlide250ms)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_AnimatorBareComponent250ms(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    juce::Component parent, moving;
    moving.setBounds(0, 4, 600, 26);
    showOnDesktop(parent, {&moving});
    MoveCounter moves;
    moving.addComponentListener(&moves);
    bool in = false;
    for (auto _ : state) {
        in = !in;
        juce::Desktop::getInstance().getAnimator().animateComponent(
            &moving, moving.getBounds().withY(in ? 30 : 4), 1.0f, 250, false, 3.0, 0.0);
        run_until_still(moving);
    }
    moving.removeComponentListener(&moves);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(moves.frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnimatorBareComponent250ms)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
