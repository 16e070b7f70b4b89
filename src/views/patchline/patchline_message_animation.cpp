// patchline_message_animation.cpp: the debugger's message label on a cord: its runs, its steps and its
// look.
#include "views/patchline/patchline_message_animation.h"

#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "views/patchline/patchline_badge_component.h"
#include "views/patchline/patchline_cord.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Moves a text label along a private copy of a cord's path, driven by a timer. Each run copies the
// path and calls begin(), which sets the range, the repeat flag and the start time;
// timerCallback() then interpolates current between start and target, and the bounds follow from
// it. At the target a repeating run rests for holdTime and starts again, while a single run has
// the cord view drop the animation. A change message from the cord refreshes path and target
// during a run.
juce::Colour themeColour(const char *name)
{
    juce::Colour c;
    jcolor_getjucecolor(gensym(name), c);
    return c.withAlpha(0.7f);
}

// The label shows the cord's event-probe text.
juce::String messageText(PatchlineComponent &c) { return PatchlineComponent::getProbeValues(&c); }

}  // namespace

PatchlineMessageAnimation::PatchlineMessageAnimation(PatchlineComponent &c, PatchlineBadgeComponent *b, unsigned hold,
                                                     unsigned step, unsigned run, float labelScale, juce::Colour)
    : ZoomableComponent(c.getZoomController()), cord(c), badge(b), holdTime(hold), interval(step), duration(run),
      scale(labelScale), text(messageText(c)), font("Lato Heavy", 14.0f, juce::Font::plain),
      colour(themeColour("patchline_badge_post"))
{
    // The destructor unregisters through the same reference, so the cord view has to outlive the
    // animation.
    cord.addChangeListener(this);
    textWidth = font.getStringWidthFloat(text);
}

PatchlineMessageAnimation::~PatchlineMessageAnimation() { cord.removeChangeListener(this); }

float PatchlineMessageAnimation::copyPath()
{
    t_jpath *p = cord::path(cord.getObject());
    // A cord without a path leaves an empty copy of length 0.
    path = p ? *jgraphics_juce_path_from_path(p) : juce::Path();
    return path.getLength();
}

float PatchlineMessageAnimation::badgePosition() const
{
    return badge ? static_cast<float>(badge->getBadgePositionAlongPath()) : path.getLength() / 2;
}

void PatchlineMessageAnimation::begin(const char *theme, float from, float to, bool repeats)
{
    colour = themeColour(theme);
    start = from;
    target = to;
    current = from;
    repeat = repeats;
    startTime = juce::Time::getMillisecondCounter();
    startTimer(static_cast<int>(interval));
}

void PatchlineMessageAnimation::triggerCompleteLineAnimation(bool repeats)
{
    const float length = copyPath();
    begin("patchline_badge_post", current, length, repeats);
    // A zero length must not reach the division below; the duration then stays as it was.
    if (length != 0) {
        // 8 ms per unit still to go, within one and two seconds.
        const auto ms = static_cast<unsigned>(length * (length - start) / length / 250.0f * 2000.0f);
        // From the start of a 200-unit cord this gives 1600 ms; 100 units give 800, raised to
        // 1000, and 300 units give 2400, cut to 2000.
        duration = ms <= 1000 ? 1000 : std::min(ms, 2000u);
        static symbol *const pulsationtime = gensym("pulsationtime");
        object_attr_setfloat(cord.getObject(), pulsationtime, duration);
    }
}

void PatchlineMessageAnimation::triggerPendingAnimation()
{
    const float length = copyPath();
    begin("patchline_badge_break", 0.45f * length, 0.55f * length, true);
}

void PatchlineMessageAnimation::triggerBreakpointAnimation()
{
    copyPath();
    begin("patchline_badge_break", 0, badgePosition(), true);
}

void PatchlineMessageAnimation::triggerContinueAnimation()
{
    // This measures the copy made by the previous run. Starting over would throw a label that is
    // already under way back to the badge.
    if (target >= path.getLength())
        return;
    const float length = copyPath();
    begin("patchline_badge_post", badgePosition(), length, false);
}

void PatchlineMessageAnimation::timerCallback()
{
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    // Unsigned subtraction stays correct when the millisecond counter wraps round to 0.
    juce::uint32 elapsed = now - startTime;
    // The first tick after a rest opens the next run: back to the start, with a new start time and
    // the short timer interval.
    if (holding) {
        current = start;
        startTime = now;
        holding = false;
        startTimer(static_cast<int>(interval));
        elapsed = 0;
    }
    if (elapsed < duration) {
        // From 0 to 100 in 250 ms, a tick after 100 ms puts the label at 40.
        current = start + (target - start) * static_cast<float>(elapsed) / static_cast<float>(duration);
    } else if (repeat) {
        holding = true;
        current = target;
        startTimer(static_cast<int>(holdTime));
    } else {
        // This call deletes the animation, so no member may be touched after it.
        cord.messageAnimationEnded();
        return;
    }
    updateComponentBounds();
}

void PatchlineMessageAnimation::changeListenerCallback(juce::ChangeBroadcaster *)
{
    const float length = copyPath();
    // A single run aims at the cord's end, so a new shape only changes how far away that is.
    if (!repeat) {
        target = length;
        return;
    }
    target = badgePosition();
    // A resting label gets no tick until its hold is over, so it is moved to the new target at
    // once.
    if (holding) {
        current = target;
        updateComponentBounds();
    }
}

t_rect PatchlineMessageAnimation::getTargetBoundsCanvasRelative() const
{
    const juce::Point<float> p = path.getPointAlongPath(current);
    // Half the label's width: the text plus scale, which makes room for two rounded ends of radius
    // scale / 2.
    const double h = (textWidth + scale + 0.4) / 2;
    return {p.x - h, p.y - scale / 2.0, 2 * h, font.getHeight() + 10.0};
}

void PatchlineMessageAnimation::paint(juce::Graphics &g, const juce::AffineTransform &)
{
    // Painting uses the component's pixel bounds instead of the transform, so the corner radius
    // and the font height are multiplied by the zoom here.
    const auto zoom = static_cast<float>(getZoomController()->getZoomFactor());
    g.setColour(colour);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), zoom * scale / 2);
    g.setColour(juce::Colours::white);
    g.setFont(font.withHeight(font.getHeight() * zoom));
    g.drawText(text, getLocalBounds(), juce::Justification::centred, false);
}

}  // namespace vorl::views
