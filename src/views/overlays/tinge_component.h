// tinge_component.h: a coloured flash over part of the canvas, showing the user where something is
// (a found box, a box that posted). A timed tinge holds its colour for a while and then fades out and
// goes; a kept one stays until its patcher component fades it.
#pragma once

#include <functional>

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class TingeComponent final : public ZoomableComponent, private juce::Timer {
public:
    // Alpha a tinge shows at until it fades, and the step it fades by every tick.
    static constexpr double kAlpha = 0.5, kFadeStep = 0.05;
    static constexpr int kHiliteMs = 2500, kObjectMs = 1000, kFadeTickMs = 100;

    // Covers rect grown by 4 units on every side, in the theme's hilite or object tinge colour; once
    // faded out it calls faded, which deletes it.
    TingeComponent(ZoomController *controller, const t_rect &rect, bool hilite,
                   std::function<void(TingeComponent *)> faded);
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    t_rect getTargetBoundsCanvasRelative() const override;

    // Shows at full tinge for ms, then fades.
    void startTimed(int ms) { startTimer(ms); }
    // A kept tinge stays until its patcher component fades it.
    void setKept(bool keep) { kept = keep; }
    bool isKept() const { return kept; }
    // Fades out from now.
    void fade();
    double getAlpha() const { return alpha; }
    // The wait before the next step of the tinge's life; 0 while it is kept.
    int getTimerInterval() const { return juce::Timer::getTimerInterval(); }

private:
    void timerCallback() override;

    std::function<void(TingeComponent *)> faded;
    t_rect rect;
    double alpha = kAlpha;
    bool restarted = false, kept = false;
    juce::Colour colour;
};

}  // namespace vorl::views
