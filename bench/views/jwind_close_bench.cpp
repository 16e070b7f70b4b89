// jwind_close_bench.cpp: closing 50 clean patcher windows through their window objects (the close
// flow, the view and the patcher freed) beside deleting 50 bare toolkit document windows of the same
// size, in the same run. Run on a display (xvfb-run) both go through real windows; headless the
// patcher windows have no toolkit window and the bare ones are not put on a desktop.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <memory>
#include <vector>

#include "views_up.h"
#include "views/glue/patcherview_juce.h"
#include "views/patcherview/patcherview.h"
#include "views/windows/jwind.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::bench::views_up;

constexpr int kWindows = 50;
const char *const kClean = R"({"patcher": {"rect": [40.0, 40.0, 400.0, 300.0], "boxes": []}})";

void BM_CloseCleanWindows(benchmark::State &state)
{
    views_up();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<object *> windows;
        for (int i = 0; i < kWindows; ++i) {
            object *patcher = lowload_jpatcher_frombuffer(kClean, static_cast<long>(std::strlen(kClean)));
            object_method(patcher, gensym("vis"));
            windows.push_back(reinterpret_cast<_patcherview *>(jpatcher_get_firstview(patcher))->holder);
        }
        state.ResumeTiming();
        for (object *window : windows)
            object_method(window, gensym("close"));
    }
    state.SetLabel(vorl::views::has_display() ? "window" : "headless");
}
BENCHMARK(BM_CloseCleanWindows)->Unit(benchmark::kMillisecond);

void BM_JuceDeleteBareWindows(benchmark::State &state)
{
    views_up();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<juce::DocumentWindow>> windows;
        for (int i = 0; i < kWindows; ++i) {
            auto window = std::make_unique<juce::DocumentWindow>("bare", juce::Colours::wheat,
                                                                 juce::DocumentWindow::allButtons, false);
            window->setBounds(40, 40, 400, 300);
            if (vorl::views::has_display()) {
                window->addToDesktop(window->getDesktopWindowStyleFlags());
                window->setVisible(true);
            }
            windows.push_back(std::move(window));
        }
        state.ResumeTiming();
        windows.clear();
    }
    state.SetLabel(vorl::views::has_display() ? "window" : "headless");
}
BENCHMARK(BM_JuceDeleteBareWindows)->Unit(benchmark::kMillisecond);

}  // namespace
