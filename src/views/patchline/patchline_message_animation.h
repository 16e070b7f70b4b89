// patchline_message_animation.h: the label that travels along a cord while the debugger steps through
// a patcher, showing the message on the cord: along the whole cord when the message passes, to the
// cord's badge and back when it stops at a breakpoint there, to and fro in the cord's middle while it
// waits.
#pragma once

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class PatchlineComponent;
class PatchlineBadgeComponent;

class PatchlineMessageAnimation : public ZoomableComponent, public juce::ChangeListener, public juce::Timer {
public:
    // holdTime: how long a repeating label rests at its target; interval: the timer's step; duration of
    // one run (a complete-line run computes its own); scale: the label's height and rounding. The label
    // takes the theme's post colour whatever colour is given.
    PatchlineMessageAnimation(PatchlineComponent &cord, PatchlineBadgeComponent *badge, unsigned holdTime,
                              unsigned interval, unsigned duration, float scale, juce::Colour colour);
    ~PatchlineMessageAnimation() override;

    // From where the label is to the cord's end, 8 ms per unit, at least 1000 and at most 2000 ms; the
    // cord's "pulsationtime" becomes that, so that the debugger waits for it.
    void triggerCompleteLineAnimation(bool repeat);
    // To and fro between 45 % and 55 % of the cord.
    void triggerPendingAnimation();
    // From the start to the badge (the middle without one), again and again.
    void triggerBreakpointAnimation();
    // From the badge (or the middle) on to the cord's end, once; nothing when already going there.
    void triggerContinueAnimation();

    t_rect getTargetBoundsCanvasRelative() const override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    // One step: the label moves; at the target it rests and starts again, or the run ends and the cord
    // view deletes the animation.
    void timerCallback() override;

    unsigned getDuration() const { return duration; }
    float getStart() const { return start; }
    float getTarget() const { return target; }
    float getCurrent() const { return current; }
    bool getRepeat() const { return repeat; }
    bool getHolding() const { return holding; }
    juce::Colour getColour() const { return colour; }

private:
    void changeListenerCallback(juce::ChangeBroadcaster *source) override;
    // Copies the cord's path anew; its length.
    float copyPath();
    // Where a breakpoint run ends: the badge, or the middle of the cord.
    float badgePosition() const;
    void begin(const char *themeColour, float from, float to, bool repeats);

    PatchlineComponent &cord;
    juce::Component::SafePointer<PatchlineBadgeComponent> badge;
    unsigned holdTime, interval, duration;
    float scale;
    juce::Path path;
    float start = 0, target = 0, current = 0;
    juce::uint32 startTime = 0;
    bool repeat = false;
    bool holding = false;
    juce::String text;
    juce::Font font;
    float textWidth = 0;
    juce::Colour colour;
};

}  // namespace vorl::views
