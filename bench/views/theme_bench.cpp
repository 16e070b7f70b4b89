// theme_bench.cpp: switching colour themes on a shown window, against the toolkit in the same run: a
// whole theme of 300 colours (with the global style's defaults) applied while a patcher of 1,000 "+ 1"
// boxes is shown, with the window's refresh, until its next full paint of its canvas, against 300 colours set on a
// LookAndFeel_V4 and the same scene built with the toolkit (plain_scene.h) shown and painted whole.
// Two themes take turns, so that every application changes every colour.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "../support/scratch_folder.h"
#include "patcher/model/jpatcher_notify.h"
#include "shown_chain.h"
#include "views_chain.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

constexpr int kThemeColours = 300;
constexpr int kThemeBoxes = 1000;

// A whole theme: the registry's ids first, then new ones up to 300, every colour of one shade.
std::string theme_file_json(double shade)
{
    long count = 0;
    symbol **ids = nullptr;
    jcolor_getnames(&count, &ids);
    const std::string c = std::to_string(shade);
    std::string json = R"({"colors": [)";
    for (int i = 0; i < kThemeColours; ++i) {
        const std::string id = i < count ? ids[i]->name : "bench_theme_colour_" + std::to_string(i);
        json += (i ? ", " : "") + std::string(R"({"id": ")") + id + R"(", "oncolor": [)" + c + ", " + c + ", " + c +
                ", 1.0]}";
    }
    sysmem_freeptr(ids);
    return json + R"(], "styledefaults": {"editing_bgcolor": [)" + c + ", " + c + ", " + c +
           R"(, 1.0], "bgcolor": [)" + c + ", 0.3, 0.3, 1.0]}}";
}

// The two themes in a folder of their own.
struct ThemeFiles {
    ThemeFiles() : folder("vorl_bench_themes")
    {
        juce::File((folder / "light.vorltheme").string()).replaceWithText(theme_file_json(0.9));
        juce::File((folder / "dark.vorltheme").string()).replaceWithText(theme_file_json(0.2));
        path_frompathname(folder.path().string().c_str(), &path, nullptr);
    }
    vorl::bench::ScratchFolder folder;
    short path = 0;
};

void full_paint(juce::Component &c, juce::Image &image)
{
    juce::Graphics g(image);
    c.paintEntireComponent(g, true);
}

void BM_ThemeOnShownPatcherUntilNextPaint(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    vorl::bench::ShownChain shown(kThemeBoxes);
    if (!shown.canvas()) {
        state.SkipWithError("no view");
        return;
    }
    // The theme's colours are those the registry already has (and new ones up to 300).
    const ThemeFiles files;
    juce::Image image(juce::Image::ARGB, vorl::bench::kWidth, vorl::bench::kHeight, true);
    long turn = 0;
    for (auto _ : state) {
        jcolor_loadtheme(turn++ % 2 ? "dark.vorltheme" : "light.vorltheme", files.path, JCOLOR_THEME_WHOLE);
        // The refresh "loadtheme" asks of every window, which its next paint shows.
        jpatcher_dorefresh(reinterpret_cast<_jpatcher *>(shown.patcher));
        full_paint(*shown.canvas(), image);
    }
}
BENCHMARK(BM_ThemeOnShownPatcherUntilNextPaint)->Unit(benchmark::kMillisecond);

void BM_JuceColoursOnShownSceneUntilNextPaint(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    vorl::bench::PlainScene scene(kThemeBoxes, false, true);
    juce::LookAndFeel_V4 look;
    scene.root.setLookAndFeel(&look);
    scene.root.addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    scene.root.setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    juce::Image image(juce::Image::ARGB, vorl::bench::kWidth, vorl::bench::kHeight, true);
    long turn = 0;
    for (auto _ : state) {
        const juce::Colour colour = juce::Colour::greyLevel(turn++ % 2 ? 0.2f : 0.9f);
        for (int id = 0; id < kThemeColours; ++id)
            look.setColour(0x5000000 + id, colour);
        full_paint(scene.root, image);
    }
    scene.root.removeFromDesktop();
    scene.root.setLookAndFeel(nullptr);
}
BENCHMARK(BM_JuceColoursOnShownSceneUntilNextPaint)->Unit(benchmark::kMillisecond);

}  // namespace
