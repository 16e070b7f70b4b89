// tinge_component.cpp: the tinge's place, colour, look and fading.
#include "views/overlays/tinge_component.h"

#include <utility>

#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Paints a translucent rounded patch that can fade and then hand itself to a callback. One timer
// serves both the hold and the fade, and restarted tells which of them is running.
TingeComponent::TingeComponent(ZoomController *controller, const t_rect &r, bool hilite,
                               std::function<void(TingeComponent *)> whenFaded)
    : ZoomableComponent(controller), faded(std::move(whenFaded)), rect{r.x - 4, r.y - 4, r.width + 8, r.height + 8}
{
    static symbol *const patcher_tinge_hilite = gensym("patcher_tinge_hilite"),
                         *const patcher_tinge_object = gensym("patcher_tinge_object");
    colour = hilite ? juce::Colours::yellow : juce::Colours::lightblue;
    jcolor_getjucecolor(hilite ? patcher_tinge_hilite : patcher_tinge_object, colour);
    setInterceptsMouseClicks(false, false);
}

t_rect TingeComponent::getTargetBoundsCanvasRelative() const { return rect; }

void TingeComponent::paint(juce::Graphics &g, const juce::AffineTransform &)
{
    g.setColour(colour.withAlpha(static_cast<float>(alpha)));
    // The local bounds already include the zoom, so the radius is scaled to match: 18 at zoom 2.
    g.fillRoundedRectangle(getLocalBounds().toFloat(), static_cast<float>(9.0 * getZoomController()->getZoomFactor()));
}

void TingeComponent::fade()
{
    restarted = true;
    startTimer(kFadeTickMs);
}

void TingeComponent::timerCallback()
{
    // The tick that ends the hold switches to the fade interval and also takes the first fade
    // step.
    if (!restarted) {
        restarted = true;
        startTimer(kFadeTickMs);
    }
    repaint();
    if (alpha <= kFadeStep) {
        stopTimer();
        // The callback deletes this component, so no member may be touched after it.
        faded(this);
        return;
    }
    alpha -= kFadeStep;
}

}  // namespace vorl::views
