// toplevel_bench.cpp: the patcher windows' own work beside the toolkit doing the same, in the same run:
// recreating a window's native window after a style change beside removeFromDesktop and addToDesktop
// of a bare document window (goal: at most 1.3 times as long), a resize's bounds check through the
// patcher frame beside ComponentBoundsConstrainer::checkBounds with the same limits (at most 2 times),
// and a 30-item popup menu sized and painted in the application's look beside LookAndFeel_V2 (at most
// 1.3 times). The window benchmarks need a display (xvfb-run); the menu's does not. Each window
// benchmark leaves the server something of the windows it made and removed, so the recreation and its
// peer are compared each in a server of its own: bench/views/fresh_display_pairs.sh.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "kernel/base/method_cast.h"
#include "views/glue/patcherview_juce.h"
#include "views/windows/jwind.h"
#include "views/frame/patcherframecomponent.h"
#include "views/windows/vorl_lookandfeel.h"
#include "views/windows/vorl_toplevel_window.h"
#include "views_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// The window's owner: a 400 × 300 canvas at (100, 100) inside a patcher frame.
struct benchowner {
    object ob;
    juce::Component *canvas;
    vorl::views::PatcherFrameComponent *frame;
};

long owner_windowrect(benchowner *, void *, long *ac, atom **av)
{
    char alloc = 0;
    atom_alloc_array(4, ac, av, &alloc);
    *ac = 4;
    const double r[4] = {100, 100, 400, 300};
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*av + i, r[i]);
    return 0;
}
void owner_getcomponent(benchowner *x, juce::Component **out) { *out = x->frame; }
void *owner_patchercomponent(benchowner *x) { return x->canvas; }
void *owner_getframecomponent(benchowner *x) { return static_cast<juce::Component *>(x->frame); }

vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("benchwindowowner", nullptr, nullptr, sizeof(benchowner), nullptr, 0);
        class_addmethod(made, as_method(owner_getcomponent), "getcomponent", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_patchercomponent), "patchercomponent", 0);
        class_addmethod(made, as_method(owner_getframecomponent), "getframecomponent_nosearch", 0);
        class_addattr(made, static_cast<object *>(attribute_new("windowrect", _common_symbols->s_float64, 0,
                                                                as_method(owner_windowrect), nullptr)));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// A shown patcher window with its frame, for a benchmark's length.
struct ShownWindow {
    ShownWindow()
    {
        vorl::bench::views_up();
        jwind_initclass();
        owner = static_cast<benchowner *>(object_alloc(owner_class()));
        owner->canvas = &canvas;
        frame = std::make_unique<vorl::views::PatcherFrameComponent>(&owner->ob);
        owner->frame = frame.get();
        atom a;
        atom_setobj(&a, owner);
        window = reinterpret_cast<_jwind *>(object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 1, &a));
        object_method(window, gensym("vis"));
    }
    ~ShownWindow()
    {
        object_free(window);
        frame.reset();
        object_free(owner);
    }
    vorl::views::VorlTopLevelWindow &top() { return *window->component; }

    juce::Component canvas;
    benchowner *owner = nullptr;
    std::unique_ptr<vorl::views::PatcherFrameComponent> frame;
    _jwind *window = nullptr;
};

// Lets the toolkit read and handle the display's events between two timed recreations, as the
// application's message loop does, and paint the window shown. Left unread, the events pile up in the
// X library's queue, which the toolkit searches whenever it destroys a native window, so that each
// recreation would cost more than the one before and the figure would grow with the iterations.
void settle(benchmark::State &state)
{
    state.PauseTiming();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
    state.ResumeTiming();
}

void BM_RecreateAfterAStyleChange(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    ShownWindow shown;
    bool floating = false;
    for (auto _ : state) {
        floating = !floating;
        shown.top().setFloating(floating);
        settle(state);
    }
}
BENCHMARK(BM_RecreateAfterAStyleChange)->Unit(benchmark::kMicrosecond);

void BM_ToolkitRemoveAndAddToDesktop(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    juce::DocumentWindow window("bare", juce::Colours::wheat, juce::DocumentWindow::allButtons, true);
    window.setBounds(100, 100, 400, 326);
    window.setVisible(true);
    const int flags = window.getDesktopWindowStyleFlags();
    for (auto _ : state) {
        window.setVisible(false);
        window.removeFromDesktop();
        window.addToDesktop(flags);
        window.setVisible(true);
        window.toFront(true);
        settle(state);
    }
}
BENCHMARK(BM_ToolkitRemoveAndAddToDesktop)->Unit(benchmark::kMicrosecond);

// Dragging the left edge past the minimum width: each mouse move of the drag checks the bounds, between
// the drag's start and end as the window's resizable border calls them.
const juce::Rectangle<int> kPrevious(100, 100, 400, 326);
const juce::Rectangle<int> kWanted(450, 100, 50, 326);

void drag_left_edge(benchmark::State &state, juce::ComponentBoundsConstrainer &constrainer)
{
    constrainer.setSizeLimits(200, 100, 32768, 32768);
    constrainer.resizeStart();
    for (auto _ : state) {
        juce::Rectangle<int> bounds = kWanted;
        constrainer.checkBounds(bounds, kPrevious, {}, false, true, false, false);
        benchmark::DoNotOptimize(bounds);
    }
    constrainer.resizeEnd();
}

void BM_PatcherCheckBounds(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    ShownWindow shown;
    drag_left_edge(state, shown.top().getBoundsConstrainer());
}
BENCHMARK(BM_PatcherCheckBounds);

void BM_ToolkitCheckBounds(benchmark::State &state)
{
    juce::ComponentBoundsConstrainer constrainer;
    drag_left_edge(state, constrainer);
}
BENCHMARK(BM_ToolkitCheckBounds);

// Every item sized, then the background and every item painted, as a shown menu does.
void paint_menu_of_30(juce::LookAndFeel &look, juce::Image &image)
{
    juce::Graphics g(image);
    int heights[30] = {};
    int width = 0;
    for (int i = 0; i < 30; ++i) {
        int w = 0;
        look.getIdealPopupMenuItemSize("Menu item number " + juce::String(i), i % 10 == 9, 0, w, heights[i]);
        width = std::max(width, w);
    }
    look.drawPopupMenuBackground(g, image.getWidth(), image.getHeight());
    int y = 0;
    for (int i = 0; i < 30; ++i) {
        look.drawPopupMenuItem(g, {0, y, width, heights[i]}, i % 10 == 9, true, i == 3, i == 5, i == 7,
                               "Menu item number " + juce::String(i), i % 4 == 0 ? "Ctrl+S" : "", nullptr, nullptr);
        y += heights[i];
    }
}

// Both looks paint the same colours: the application's menu background (translucent grey) and text.
template <typename Look>
void BM_MenuOf30(benchmark::State &state)
{
    vorl::bench::views_up();
    Look look;
    const vorl::views::VorlLookAndFeel application;
    for (const int id : {juce::PopupMenu::backgroundColourId, juce::PopupMenu::textColourId,
                         juce::PopupMenu::highlightedBackgroundColourId, juce::PopupMenu::highlightedTextColourId})
        look.setColour(id, application.findColour(id == juce::PopupMenu::backgroundColourId
                                                      ? vorl::views::VorlLookAndFeel::menuBackgroundColourId
                                                      : id));
    juce::Image image(juce::Image::ARGB, 300, 700, true);
    for (auto _ : state)
        paint_menu_of_30(look, image);
}
BENCHMARK(BM_MenuOf30<vorl::views::VorlLookAndFeel>)->Name("BM_MenuOf30InTheApplicationLook");
BENCHMARK(BM_MenuOf30<juce::LookAndFeel_V2>)->Name("BM_MenuOf30InLookAndFeelV2");

}  // namespace
