// fill_paint_bench.cpp: the 1,000 boxes of the views' chain as panels whose background is a gradient
// fill, painted through their box views into 1280 × 800, beside the same 1,000 rectangles filled with
// juce::ColourGradient directly, in the same run; and the floor the box views set: the same panels with a
// plain fill.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "kernel/interface/interface_vorlcore.h"
#include "objects/outside/outside_boxes.h"
#include "prefs/styles/style_core.h"
#include "views/box/boxcomponent.h"
#include "views_chain.h"
#include "vorl/loader.h"
#include "vorl/style.h"

namespace {

using vorl::bench::kHeight;
using vorl::bench::kWidth;
using vorl::bench::place;

constexpr int kPanels = 1000;

// A panel's gradient, red at the top to blue at the bottom, as it is saved; or its plain colour.
std::string panel_json(int i, bool gradient)
{
    const t_rect r = place(i);
    return R"({"box": {"id": "obj-)" + std::to_string(i + 1) +
           R"(", "vorlclass": "panel", "numinlets": 1, "numoutlets": 0, "patching_rect": [)" +
           std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) +
           (gradient ? R"(], "bgfillcolor_type": "gradient",)" : R"(], "bgfillcolor_type": "color",)") +
           R"( "bgfillcolor_color": [1, 0, 0, 1], "bgfillcolor_color1": [1, 0, 0, 1],)"
           R"( "bgfillcolor_color2": [0, 0, 1, 1], "bgfillcolor_angle": 270, "bgfillcolor_proportion": 0.5}})";
}

// The panels with their locked view, the styles in charge of their look as in the application.
struct Panels {
    explicit Panels(bool gradient)
    {
        vorl::bench::views_up();
        vorlcore_set_interface(&core);
        style_initclass();
        outside_boxes_initclass();
        std::string json = R"({"patcher": {"appversion": {"major": 9, "minor": 0, "modernui": 1}, "boxes": [)";
        for (int i = 0; i < kPanels; ++i)
            json += (i ? ", " : "") + panel_json(i, gradient);
        json += "]}}";
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        view = vorl::bench::view_of(patcher, 1, pc);
    }
    ~Panels()
    {
        object_free(view);
        object_free(patcher);
        vorlcore_set_interface(&vorl::bench::loadbang_table());
    }
    Panels(const Panels &) = delete;
    Panels &operator=(const Panels &) = delete;
    vorl::prefs::StyleCalls<interface_vorlcore> core;
    object *patcher = nullptr;
    object *view = nullptr;
    vorl::views::PatcherComponent *pc = nullptr;
};

// Every box view paints its fill again: its layers and cached image are dropped before each paint.
void paint_panels(benchmark::State &state, bool gradient)
{
    Panels panels(gradient);
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    juce::Component &content = *panels.pc->getContentComponent();
    for (auto _ : state) {
        state.PauseTiming();
        for (vorl::views::SelectableComponent *v : panels.pc->getBoxComponents()) {
            static_cast<vorl::views::BoxComponent *>(v)->invalidateAllLayers();
            v->repaint();
        }
        state.ResumeTiming();
        juce::Graphics g(image);
        content.paintEntireComponent(g, true);
    }
}

void BM_FillPaintGradientPanels(benchmark::State &state) { paint_panels(state, true); }
BENCHMARK(BM_FillPaintGradientPanels)->Unit(benchmark::kMillisecond);

void BM_FillPaintPlainPanels(benchmark::State &state) { paint_panels(state, false); }
BENCHMARK(BM_FillPaintPlainPanels)->Unit(benchmark::kMillisecond);

void BM_FillPaintToolkitGradients(benchmark::State &state)
{
    vorl::bench::views_up();
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    for (auto _ : state) {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::white);
        for (int i = 0; i < kPanels; ++i) {
            const t_rect r = place(i);
            const auto x = static_cast<float>(r.x), y = static_cast<float>(r.y), w = static_cast<float>(r.width),
                       h = static_cast<float>(r.height);
            g.setGradientFill(juce::ColourGradient(juce::Colours::red, x + w / 2, y, juce::Colours::blue, x + w / 2,
                                                   y + h, false));
            g.fillRect(juce::Rectangle<float>(x, y, w, h));
        }
    }
}
BENCHMARK(BM_FillPaintToolkitGradients)->Unit(benchmark::kMillisecond);

}  // namespace
