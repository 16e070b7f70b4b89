// toolbar_controls_view_bench.cpp: painting each of the view-mode, zoom, title, calendar, search and
// debugging controls of a toolbar beside painting a toolkit text button of the same size, in the same run
// (goal: each control at most 1.5 times as long as its button).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>

#include "control_scene.h"
#include "views/controls/toolbar_calendar.h"
#include "views/controls/toolbar_debug_menu.h"
#include "views/controls/toolbar_searchbar.h"
#include "views/controls/toolbar_title.h"
#include "views/controls/toolbar_viewmode_menu.h"
#include "views/controls/toolbar_zoom_menu.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

struct Control {
    const char *classname;
    long length;
};
constexpr Control kControls[] = {{"toolbarpatcherviewmode", 34}, {"viewzoommenu", 70}, {"toolbartitle", 200},
                                 {"toolbarcalendar", 34},        {"toolbarsearchbar", 200}, {"toolbardebug", 34}};

// The controls' icons are found in the source tree's interfaces folder, made the default folder.
void icons_on_path()
{
    static const bool done = [] {
        const std::filesystem::path icon =
            std::filesystem::path(__FILE__).parent_path() / "../../resources/interfaces/trace.svg";
        char leaf[VORL_PATH_CHARS];
        short path = 0;
        if (path_frompathname(std::filesystem::weakly_canonical(icon).c_str(), &path, leaf) == 0)
            path_setdefault(path, 0);
        return true;
    }();
    (void)done;
}

// One scene per control, made at its first use and kept for the run.
vorl::bench::ControlScene &scene(size_t index)
{
    static std::map<size_t, std::unique_ptr<vorl::bench::ControlScene>> scenes;
    std::unique_ptr<vorl::bench::ControlScene> &made = scenes[index];
    if (!made) {
        vorl::bench::views_up();
        icons_on_path();
        for (void (*initclass)() : {toolbarpatcherviewmode_initclass, viewzoommenu_initclass, toolbartitle_initclass,
                                    toolbarcalendar_initclass, toolbarsearchbar_initclass, toolbardebug_initclass})
            initclass();
        made = std::make_unique<vorl::bench::ControlScene>(kControls[index].classname, kControls[index].length);
        made->view->title = gensym("Untitled Patch");
    }
    return *made;
}

// The control of the benchmark's argument, its class named in the report; null (the run skipped) without
// a display or when the control was not made.
juce::Component *control_of(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return nullptr;
    const size_t index = static_cast<size_t>(state.range(0));
    state.SetLabel(kControls[index].classname);
    juce::Component *control = scene(index).control();
    if (!control)
        state.SkipWithError("the control was not made");
    return control;
}

void BM_PaintViewControl(benchmark::State &state)
{
    if (juce::Component *control = control_of(state))
        vorl::bench::paint_each_iteration(state, *control);
}

// The toolkit's text button of the control's size.
void BM_PaintTextButtonLikeViewControl(benchmark::State &state)
{
    if (juce::Component *control = control_of(state))
        vorl::bench::paint_text_button(state, control->getWidth(), control->getHeight(), "Button");
}

void EachControl(benchmark::internal::Benchmark *b)
{
    for (size_t i = 0; i < std::size(kControls); ++i)
        b->Arg(static_cast<int64_t>(i));
}

BENCHMARK(BM_PaintViewControl)->Apply(EachControl);
BENCHMARK(BM_PaintTextButtonLikeViewControl)->Apply(EachControl);

}  // namespace
