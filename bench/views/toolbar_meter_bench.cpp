// toolbar_meter_bench.cpp: the output level slider reading and painting 16 meter channels (the level meter's
// peaks read through its attribute, then the segmented columns painted) beside the toolkit drawing the same
// 16 segmented bars straight from an array with juce::Graphics, in the same run (goal: at most 2 times as
// long).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "audiomidi/mixer/mixer_standins.h"
#include "control_scene.h"
#include "views/controls/toolbar_meterslider.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

constexpr int kChannels = 16, kWidth = 64, kDepth = vorl::views::PatcherToolbarComponent::kDepth;

// A spread of peaks from -30 dB to +1 dB, so that every zone has lit segments.
std::vector<float> peaks()
{
    std::vector<float> values;
    for (int i = 0; i < kChannels; ++i)
        values.push_back(-30.0f + 31.0f * static_cast<float>(i) / (kChannels - 1));
    return values;
}

vorl::views::ToolbarMeterSliderComponent *meter_slider()
{
    static vorl::views::ToolbarMeterSliderComponent *const made = [] {
        vorl::bench::views_up();
        mixer_standins_initclass();
        toolbarmeterslider_initclass();
        auto *scene = new vorl::bench::ControlScene("toolbarmeterslider", kWidth);
        auto *slider = dynamic_cast<vorl::views::ToolbarMeterSliderComponent *>(scene->control());
        if (!slider)
            return slider;
        auto *x = reinterpret_cast<t_toolbarmeterslider *>(slider->getOwner());
        // The scene's patcher has no audio: the meter the slider would own is given to it here.
        x->levelmeter = object_new_typed(_common_symbols->s_nobox, gensym("mixer_audiometer"), 0, nullptr);
        std::vector<float> values = peaks();
        object_attr_setfloat_array(x->levelmeter, gensym("peakvalue"), kChannels, values.data());
        slider->setSize(kWidth, kDepth);
        return slider;
    }();
    return made;
}

void BM_MeterSliderReadAndPaint16(benchmark::State &state)
{
    auto *slider = meter_slider();
    if (!slider) {
        state.SkipWithError("no level slider");
        return;
    }
    juce::Image image(juce::Image::ARGB, kWidth, kDepth, true);
    for (auto _ : state) {
        slider->readLevels();
        juce::Graphics g(image);
        slider->paintEntireComponent(g, true);
    }
    if (slider->getChannelCount() != kChannels)
        state.SkipWithError("the slider did not show 16 channels");
}
BENCHMARK(BM_MeterSliderReadAndPaint16);

// The peer: the same 16 columns of 4-pixel segments, a track and lit segments, from a plain array.
void BM_JuceGraphicsBars16(benchmark::State &state)
{
    vorl::bench::views_up();
    const std::vector<float> values = peaks();
    const auto columns = vorl::views::ToolbarMeterSliderComponent::getMeterBounds(kWidth, kDepth, kChannels);
    const juce::Colour track(90, 90, 90), lit(250, 200, 0), top = lit.brighter(0.65f), gap(30, 30, 30);
    juce::Image image(juce::Image::ARGB, kWidth, kDepth, true);
    for (auto _ : state) {
        juce::Graphics g(image);
        g.setColour(track);
        for (const auto &column : columns)
            g.fillRect(column);
        for (int i = 0; i < kChannels; ++i) {
            const int level = static_cast<int>(std::pow(std::pow(10.0, values[static_cast<size_t>(i)] * 0.05),
                                                        1.0 / vorl::views::kGainMidiPower) * 100);
            const auto &c = columns[static_cast<size_t>(i)];
            const int ch = c.getHeight(), litFrom = ch - level * ch / 127;
            const double hi = ch - ch * 100.0 / 127;
            for (int y = 0; y < ch; y += 4) {
                if (y > hi) {
                    g.setColour(gap);
                    g.fillRect(c.getX(), y, c.getWidth(), 1);
                }
                if (y < litFrom)
                    continue;
                g.setColour(y <= hi ? top : lit);
                g.fillRect(c.getX(), y > hi ? y + 1 : y, c.getWidth(), y > hi ? 3 : 4);
            }
        }
    }
}
BENCHMARK(BM_JuceGraphicsBars16);

}  // namespace
