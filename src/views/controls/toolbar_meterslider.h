// toolbar_meterslider.h: the output level slider, "toolbarmeterslider": a gain knob over segmented level
// meters of the patcher's audio output. The control owns a global mixer, a gain control named after the
// patcher's mixer owner (it listens to its "gain") and a level meter whose peaks it reads every 33 ms.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

#include "views/controls/toolbar_control.h"
#include "views/controls/toolbar_control_component.h"

struct t_toolbarmeterslider {
    t_toolbarcontrol head;
    object *owner;        // the patcher's mixer owner, found on first need; not owned
    object *mixer;        // a "mixer_global"; owned
    object *gaincontrol;  // a "mixer_gaincontrol", listened to; owned
    object *levelmeter;   // a "mixer_audiometer"; owned
};

// Registers the control class in the "nobox" namespace, once.
void toolbarmeterslider_initclass();

namespace vorl::views {

// The exponent for which (127 / 100) raised to it is +10 dB: slider position v means gain (v / 100)^k.
inline constexpr double kGainMidiPower = 4.816783015053441;

double meterslider_gainforposition(int position);
// Truncated, not clamped.
int meterslider_positionforgain(double gain);
// The meter level (0 to 127) of a peak in decibels; a peak above 0 dB shows 4 higher.
int meterslider_levelfordecibels(double decibels);
// Makes the mixer objects that can be made yet.
void meterslider_setupmixer(t_toolbarmeterslider *x);

class ToolbarMeterSliderComponent : public ToolbarControlComponent, private juce::Timer {
public:
    static constexpr int kMaximumChannels = 16, kTimerMs = 33, kInset = 8;

    ToolbarMeterSliderComponent(PatcherToolbarItemComponent *item, t_toolbarmeterslider *owner, t_jcontrol *control);
    ~ToolbarMeterSliderComponent() override;

    int getChannelCount() const { return channelCount; }
    int getLevel(int channel) const { return levels[static_cast<size_t>(channel)]; }
    // The columns of c channels' meters in a component of that size.
    static std::vector<juce::Rectangle<int>> getMeterBounds(int width, int height, int channels);
    // The slider position a press at y asks for in a component of that height.
    static int positionForY(float y, int height);
    // The patcher's audio runs isolated.
    bool isLocal() const;
    // Reads the level meter's peaks, as the timer does.
    void readLevels();

    void mouseMove(const juce::MouseEvent &) override {}
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override { mouseDown(e); }
    void mouseUp(const juce::MouseEvent &e) override { mouseDown(e); }
    void enablementChanged() override;
    void paint(juce::Graphics &g) override;

private:
    struct Zones {
        juce::Colour lower, middle, top, gap;
    };
    void timerCallback() override;
    void drawMeter(juce::Graphics &g, juce::Rectangle<int> column, int level, const Zones &zones) const;

    t_toolbarmeterslider *control;
    int channelCount = 2;
    std::array<int, kMaximumChannels> levels{};
};

}  // namespace vorl::views
