// patcher_viewport.cpp: animated scrolling, the arrow-key rule and the uncovered strips of a patcher
// component's viewport.
#include "views/patchercomponent/patcher_viewport.h"

#include <cmath>

#include "prefs/preferences/preferences.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/windows/fading_scrollbar.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

PatcherViewport::PatcherViewport(PatcherComponent *patcherComponent) : owner(patcherComponent)
{
    setWantsKeyboardFocus(false);
    // Hidden until mapping starts; made first, as every new layout places it.
    mappingOverlay = std::make_unique<ParameterMappingOverlay>(owner);
    addChildComponent(*mappingOverlay);
    // The toolkit's constructor made its own bars before ours could be asked for.
    recreateScrollbars();
}

juce::ScrollBar *PatcherViewport::createScrollBarComponent(bool vertical) { return new FadingScrollBar(vertical); }

PatcherViewport::~PatcherViewport() { setViewedComponent(nullptr, false); }

void PatcherViewport::startScroll(juce::Point<int> target, int endTime)
{
    scrollTarget = target;
    scrollEndTime = endTime;
    startTimer(s_scrollanimateperiod);
}

void PatcherViewport::stopScroll()
{
    stopTimer();
    scrollEndTime = 0;
}

// Each step covers an equal part of what is left, so a late tick catches up instead of overshooting.
void PatcherViewport::timerCallback()
{
    const int now = static_cast<int>(juce::Time::getMillisecondCounter());
    const int period = getTimerInterval();
    if (period != 0) {
        const int steps = (scrollEndTime - now) / period;
        if (steps > 0) {
            const juce::Point<int> left = scrollTarget - getViewPosition();
            const juce::Point<int> d(static_cast<int>(std::lround(static_cast<double>(left.x) / steps)),
                                     static_cast<int>(std::lround(static_cast<double>(left.y) / steps)));
            if (!d.isOrigin()) {
                setViewPosition(getViewPosition() + d);
                return;
            }
        }
    }
    setViewPosition(scrollTarget);
    stopScroll();
}

bool PatcherViewport::keyPressed(const juce::KeyPress &key)
{
    if (preferences_getlong("arrowkeysscrollpatcher") == 0)
        return false;
    return juce::Viewport::keyPressed(key);
}

void PatcherViewport::resized()
{
    juce::Viewport::resized();
    mappingOverlay->setBounds(getLocalBounds());
}

void PatcherViewport::visibleAreaChanged(const juce::Rectangle<int> &)
{
    static symbol *const visiblecanvasrectnotify = gensym("visiblecanvasrectnotify");
    if (!owner)
        return;
    if (object *view = owner->getPatcherView())
        object_method(view, visiblecanvasrectnotify);
    owner->viewAreaChanged();
    owner->requestBoundsUpdate();
}

void PatcherViewport::paint(juce::Graphics &g)
{
    if (!owner)
        return;
    const int w = getWidth(), h = getHeight();
    const int vw = getMaximumVisibleWidth(), vh = getMaximumVisibleHeight();
    if (w - vw <= 0 && h - vh <= 0)
        return;
    g.setColour(owner->backgroundColour(owner->getLocked(), false));
    if (w - vw > 0)
        g.fillRect(vw, 0, w - vw, h);
    if (h - vh > 0)
        g.fillRect(0, vh, w, h - vh);
}

}  // namespace vorl::views
