// tabs_bench.cpp: rebuilding the tabs of a patcher window beside the toolkit doing the same, in the same
// run: the frame's updateTabs over a patcher with 200 subpatchers on its tabs (every record and view
// kept, the selection kept) beside a bare juce::TabbedComponent cleared and given the same 200 tabs with
// a content component each, the same tab selected (goal: at most 2 times as long).
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

#include "patcher/workspace/jpatcher_tabs.h"
#include "views/frame/patcher_tabs.h"
#include "views/frame/patcherframecomponent.h"
#include "views_up.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

constexpr int kTabs = 200;
constexpr int kSelected = 120;

// The patcher class takes its tab attributes as the application registers them, before it is made.
[[maybe_unused]] const bool s_tabsHooked = (register_class_registration_hook("jpatcher", jpatcher_register_tab), true);

std::string patcher_json()
{
    std::string boxes;
    for (int i = 0; i < kTabs; ++i)
        boxes += (i ? "," : "") + std::string(R"({"box":{"id":"sub-)") + std::to_string(i + 1) +
                 R"(","vorlclass":"newobj","text":"p tab)" + std::to_string(i + 1) + R"(","patching_rect":[)" +
                 std::to_string(20 + 70 * (i % 10)) + "," + std::to_string(20 + 30 * (i / 10)) +
                 R"(,60,22],"patcher":{"boxes":[],"showontab":1}}})";
    return R"({"patcher":{"rect":[100,100,800,600],"showrootpatcherontab":0,"boxes":[)" + boxes + "]}}";
}

// A patcher with 200 subpatchers on its tabs, shown by a window's view with its frame.
struct TabbedScene {
    TabbedScene()
    {
        vorl::bench::views_up();
        const std::string json = patcher_json();
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        atom a;
        atom_setobj(&a, patcher);
        view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
        frame = reinterpret_cast<_patcherview *>(view)->framecomponent;
        frame->setBounds(0, 0, 800, 600);
        frame->updateTabs();
        frame->getTabComponent()->setCurrentTabIndex(kSelected);
    }
    ~TabbedScene()
    {
        object_free(view);
        object_free(patcher);
    }
    object *patcher = nullptr;
    object *view = nullptr;
    vorl::views::PatcherFrameComponent *frame = nullptr;
};

void BM_UpdateTabs200(benchmark::State &state)
{
    TabbedScene scene;
    vorl::views::PatcherTabbedComponent *tabs = scene.frame->getTabComponent();
    if (!tabs || tabs->getNumTabs() != kTabs) {
        state.SkipWithError("the patcher shows no 200 tabs");
        return;
    }
    for (auto _ : state)
        scene.frame->updateTabs();
    if (tabs->getCurrentTabIndex() != kSelected)
        state.SkipWithError("the selection moved");
}
BENCHMARK(BM_UpdateTabs200)->Unit(benchmark::kMicrosecond);

void BM_ToolkitTabbedComponent200(benchmark::State &state)
{
    vorl::bench::views_up();
    juce::TabbedComponent tabs(juce::TabbedButtonBar::TabsAtTop);
    tabs.setBounds(0, 0, 800, 600);
    tabs.setTabBarDepth(26);
    std::vector<std::unique_ptr<juce::Component>> contents;
    std::vector<juce::String> names;
    for (int i = 0; i < kTabs; ++i) {
        contents.push_back(std::make_unique<juce::Component>());
        names.push_back("tab" + juce::String(i + 1));
    }
    for (auto _ : state) {
        tabs.clearTabs();
        for (int i = 0; i < kTabs; ++i)
            tabs.addTab(names[static_cast<size_t>(i)], juce::Colours::white, contents[static_cast<size_t>(i)].get(),
                        false);
        tabs.setCurrentTabIndex(kSelected);
    }
    tabs.clearTabs();
}
BENCHMARK(BM_ToolkitTabbedComponent200)->Unit(benchmark::kMicrosecond);

}  // namespace
