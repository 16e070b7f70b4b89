// popover_bench.cpp: placing a popover beside its toolbar button beside the toolkit's call-out box placing
// itself at the same buttons, in the same run (goal: at most 2 times as long). Sixteen buttons, four in
// each toolbar of an owner view, are placed at in turn; the popover asks its owner view for the button and
// the view's rectangle as it does when it opens. Both lie in a plain parent component rather than on the
// desktop, so that the placing is measured and not the window system's round trips: the toolkit's X11
// windows queue a notice per move that is read only when the window closes, one scan of the queue per
// notice, which made closing either window after thousands of moves take minutes.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "views/popover/popup_holder_component.h"
#include "views_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

using R = juce::Rectangle<int>;

constexpr int kButtons = 16;

// The owner view at (200, 150) 600 × 400 with four 24 × 24 buttons in each of its toolbars.
std::array<std::pair<R, long>, kButtons> buttons()
{
    std::array<std::pair<R, long>, kButtons> made{};
    for (int i = 0; i < 4; ++i) {
        made[static_cast<size_t>(i)] = {R(260 + 130 * i, 556, 24, 24), 0};       // bottom
        made[static_cast<size_t>(4 + i)] = {R(260 + 130 * i, 120, 24, 24), 1};   // top
        made[static_cast<size_t>(8 + i)] = {R(170, 180 + 90 * i, 24, 24), 2};    // left
        made[static_cast<size_t>(12 + i)] = {R(806, 180 + 90 * i, 24, 24), 3};   // right
    }
    return made;
}

struct ownerview {
    object ob;
    long rectcount;
    double rect[4];
    int next;
};

void owner_button(ownerview *x, symbol *, t_rect *rect, long *bar)
{
    static const auto all = buttons();
    const auto &[b, position] = all[static_cast<size_t>(x->next)];
    *rect = {static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
             static_cast<double>(b.getHeight())};
    *bar = position;
}

ownerview *owner_new()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("popoverbenchowner", nullptr, nullptr, sizeof(ownerview), nullptr, 0);
        class_addmethod(made, vorl::as_method(owner_button), "gettoolbaritemscreenboundsandbar", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_array_new(
                                "rect", _common_symbols->s_float64, 4, 0, nullptr, nullptr,
                                offsetof(ownerview, rectcount), offsetof(ownerview, rect))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<ownerview *>(object_alloc(c));
    x->rectcount = 4;
    x->rect[0] = 200;
    x->rect[1] = 150;
    x->rect[2] = 600;
    x->rect[3] = 400;
    return x;
}

void BM_PopoverPlacedAtTheButtons(benchmark::State &state)
{
    vorl::bench::views_up();
    juce::Component parent, canvas;
    canvas.setSize(120, 80);
    ownerview *owner = owner_new();
    vorl::views::JPopupHolderComponent popover(nullptr);
    popover.setPatcherComponent(&canvas);
    popover.ownerView = &owner->ob;
    popover.toolbarCommand = gensym("popoverbench");
    // With its arrow, as the call-out box has one; placing grows the popover along the arrow, so each
    // placing starts from the size it was made with.
    popover.setDrawArrow(true);
    parent.addChildComponent(popover);
    const int width = popover.getWidth(), height = popover.getHeight();
    for (auto _ : state)
        for (owner->next = 0; owner->next < kButtons; ++owner->next) {
            popover.setSize(width, height);
            popover.positionNearToolbarButton();
        }
    benchmark::DoNotOptimize(popover.getBounds());
    state.SetItemsProcessed(state.iterations() * kButtons);
    parent.removeChildComponent(&popover);
    popover.setPatcherComponent(nullptr);
    object_free(owner);
}
BENCHMARK(BM_PopoverPlacedAtTheButtons)->Unit(benchmark::kMicrosecond);

void BM_ToolkitCallOutBoxPlacedAtTheButtons(benchmark::State &state)
{
    vorl::bench::views_up();
    juce::Component parent, content;
    parent.setSize(1280, 800);
    content.setSize(120, 80);
    static const auto all = buttons();
    juce::CallOutBox box(content, all[0].first, &parent);
    const R screen = parent.getLocalBounds();
    for (auto _ : state)
        for (const auto &[button, bar] : all)
            box.updatePosition(button, screen);
    benchmark::DoNotOptimize(box.getBounds());
    state.SetItemsProcessed(state.iterations() * kButtons);
}
BENCHMARK(BM_ToolkitCallOutBoxPlacedAtTheButtons)->Unit(benchmark::kMicrosecond);

}  // namespace
