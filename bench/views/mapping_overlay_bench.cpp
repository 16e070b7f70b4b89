// mapping_overlay_bench.cpp: the parameter mapping overlay of a patcher view over 1,000 parameter boxes
// (every other one mapped from a controller, MIDI mapping on) painted into 1600 × 960, against a plain
// toolkit component painting the same tint, cut-outs, badges and veil from rectangles it holds, in the
// same run (at most 1.5 times as long). The overlay finds its boxes, asks which can be mapped and which
// are mapped, and paints; the peer only paints.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "../parameters/hub_bench_patcher.h"
#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map.h"
#include "views/patchercomponent/parameter_mapping_overlay.h"
#include "views/patchercomponent/patcher_viewport.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views_up.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"

namespace {

constexpr int kOverlayBoxes = 1000;
constexpr int kOverlayWidth = 1600, kOverlayHeight = 960;

// A patcher of parameter boxes p0 ... in a grid of 25 columns, every other one mapped, shown by a locked
// view in a component of the overlay's size, in MIDI mapping mode.
struct OverlayScene {
    object *patcher = nullptr;
    object *view = nullptr;
    vorl::views::ParameterMappingOverlay *overlay = nullptr;

    OverlayScene()
    {
        vorl::bench::views_up();
        vorl::bench::parameters::hub_bench_up();
        std::string text = R"({"patcher":{"boxes":[)";
        for (int i = 0; i < kOverlayBoxes; ++i)
            text += (i ? "," : "") + std::string(R"({"box":{"id":"b)") + std::to_string(i) + R"(","varname":"b)" +
                    std::to_string(i) + R"(","vorlclass":"newobj","text":"bench_hub_box","patching_rect":[)" +
                    std::to_string(i % 25 * 64) + "," + std::to_string(i / 25 * 24) +
                    R"(,60,20],"saved_object_attributes":{"parameter_enable":1},"saved_attribute_attributes":)"
                    R"({"valueof":{"parameter_longname":"p)" + std::to_string(i) + R"(","parameter_type":0,"parameter_mmax":127.0}}}})";
        text += "]}}";
        patcher = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        if (!patcher)
            return;
        loadbang_dequeue();  // its load bang registers the parameters
        if (auto *hub = reinterpret_cast<_param_hub *>(parameter_get_hub_for_patcher(patcher, 0)))
            param_hub_gatherandswap(hub);
        for (int i = 0; i < kOverlayBoxes; i += 2) {
            _dictionary *d = dictionary_new();
            dictionary_appendsym(d, gensym("srctype"), gensym("midi"));
            const std::string source = std::to_string(i % 128) + ".ctrl." + std::to_string(i / 128 % 16) + ".chan.midi";
            dictionary_appendsym(d, gensym("srcname"), gensym(source.c_str()));
            dictionary_appendsym(d, gensym("dstname"), gensym(("p" + std::to_string(i)).c_str()));
            parameter_map_docreate_direct(patcher, d);
            object_free(d);
        }
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, _common_symbols->s_empty);
        view = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args));
        auto *pc = view ? reinterpret_cast<_patcherview *>(view)->patchercomponent : nullptr;
        if (!pc)
            return;
        object_attr_setlong(view, gensym("locked"), 1);
        pc->setSize(kOverlayWidth, kOverlayHeight);
        parameter_map_mappingenabled(patcher, gensym("midi"), 1);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        overlay = pc->getViewport()->getMappingOverlay();
    }
    ~OverlayScene()
    {
        if (patcher)
            parameter_map_mappingenabled(patcher, gensym("midi"), 0);
        if (view)
            object_free(view);
        if (patcher)
            object_free(patcher);
    }
    bool ready() const { return overlay && overlay->isVisible() && overlay->collect().badges.size() == kOverlayBoxes / 2; }
};

// The same picture from rectangles known beforehand: tint, badges, the veil around the clear boxes and
// the frame.
struct PlainVeil final : juce::Component {
    juce::RectangleList<int> clear;
    std::vector<juce::Rectangle<int>> badges;
    juce::Colour colour{juce::Colours::red};

    void paint(juce::Graphics &g) override
    {
        g.setColour(colour.withMultipliedSaturation(1.5f).withAlpha(0.2f));
        g.fillRectList(clear);
        g.setColour(colour.darker(0.4f).withAlpha(0.8f));
        for (const auto &badge : badges)
            g.fillRect(badge);
        juce::RectangleList<int> uncovered = clear;
        uncovered.clipTo(getLocalBounds().reduced(3));
        for (const auto &r : uncovered)
            g.excludeClipRegion(r);
        g.setColour(juce::Colours::whitesmoke.withAlpha(0.5f));
        g.fillRect(getLocalBounds());
        g.setColour(colour.withMultipliedSaturation(0.5f));
        g.drawRect(getLocalBounds(), 6);
    }
};

void BM_MappingOverlayPaint1000Boxes(benchmark::State &state)
{
    OverlayScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the mapped patcher did not show its overlay");
        return;
    }
    juce::Image image(juce::Image::ARGB, kOverlayWidth, kOverlayHeight, true);
    for (auto _ : state) {
        juce::Graphics g(image);
        scene.overlay->paint(g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MappingOverlayPaint1000Boxes)->Unit(benchmark::kMillisecond);

void BM_PlainComponentVeil1000Boxes(benchmark::State &state)
{
    OverlayScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the mapped patcher did not show its overlay");
        return;
    }
    const vorl::views::ParameterMappingOverlay::Layout layout = scene.overlay->collect();
    PlainVeil plain;
    plain.clear = layout.clear;
    plain.badges = layout.badges;
    plain.setSize(kOverlayWidth, kOverlayHeight);
    juce::Image image(juce::Image::ARGB, kOverlayWidth, kOverlayHeight, true);
    for (auto _ : state) {
        juce::Graphics g(image);
        plain.paint(g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainComponentVeil1000Boxes)->Unit(benchmark::kMillisecond);

}  // namespace
