// patchercomponent_scroll.cpp: scrolling and zooming a patcher component's canvas, and converting
// points between the screen, its components and the canvas. Zooming keeps one canvas point under the
// same pixel; scrolling moves the view position at once or through the viewport's animation.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

#include "patcher/controller/jpatchercontroller.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The rectangle around the selected boxes; false when none is selected.
bool selected_span(object *patcher, object *view, const SelectedComponentSet &selected, t_rect &span)
{
    // The span is written only on success, so callers must test the result before using it. The
    // array filled in by getSelectedObjects is released here once the span is measured.
    long count = 0;
    atom *boxes = nullptr;
    if (selected.getSelectedObjects(&count, &boxes, 0, 0) != 0 || count == 0)
        return false;
    jpatcher_boxspan(patcher, view, count, boxes, &span);
    sysmem_freeptr(boxes);
    return true;
}

// A missing view counts as not mapping, so callers can pass patcherView without testing it first.
bool mapping(object *view)
{
    static symbol *const ismappingenabled = gensym("ismappingenabled");
    return view && object_attr_getlong(view, ismappingenabled) != 0;
}

}  // namespace

// Milliseconds for an animated scroll; zero makes scrollViewportTo jump even when animation is
// asked for.
int PatcherComponent::s_scrollanimatetime = 200;

juce::Point<int> PatcherComponent::contentPosition(double x, double y) const
{
    const juce::Point<float> p = zoomController->canvasToReference(x, y);
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

void PatcherComponent::clampViewPosition()
{
    if (!viewport->getClampsViewPosition())
        return;
    // Content smaller than the view would give a negative limit, and std::clamp needs its upper
    // bound not to be below its lower one. With content 1000 wide and 800 visible the limit is
    // 200; with content 600 wide it is 0.
    const int maxX = std::max(contentComponent->getWidth() - viewport->getMaximumVisibleWidth(), 0);
    const int maxY = std::max(contentComponent->getHeight() - viewport->getMaximumVisibleHeight(), 0);
    const juce::Point<int> at = viewport->getViewPosition();
    const juce::Point<int> clamped(std::clamp(at.x, 0, maxX), std::clamp(at.y, 0, maxY));
    if (clamped != at)
        viewport->setViewPosition(clamped);
}

void PatcherComponent::resized()
{
    static symbol *const resizenotify = gensym("resizenotify");
    const juce::Point<int> at = viewport->getViewPosition();
    // The canvas point at the top left is taken before the bounds change and scrolled back to
    // afterwards, so resizing does not shift what the user is looking at.
    const juce::Point<double> v = zoomController->referenceToCanvas(at.x, at.y);
    viewport->setBounds(getLocalBounds());
    doUpdateBounds(true, true);
    scrollViewportTo({v.x, v.y}, false);
    if (patcherView)
        object_method(patcherView, resizenotify);
}

void PatcherComponent::changeListenerCallback(juce::ChangeBroadcaster *broadcaster)
{
    juce::ComponentAnimator &animator = juce::Desktop::getInstance().getAnimator();
    // The animator is shared by the whole desktop, so a postponed bounds update waits until no
    // component is being animated, and is then queued instead of being run inside this callback.
    if (broadcaster == &animator && boundsUpdatePending && !animator.isAnimating())
        sysqelem_set(boundsQelem);
}

void PatcherComponent::scrollViewportTo(t_pt p, bool animate)
{
    if (!viewport)
        return;
    const juce::Point<int> target = contentPosition(p.x, p.y);
    // A scroll still in progress is stopped first, so it cannot go on pulling the view towards its
    // old target.
    viewport->stopScroll();
    // startScroll is given the time at which to finish, not a duration.
    if (animate && s_scrollanimatetime != 0)
        viewport->startScroll(target, static_cast<int>(juce::Time::getMillisecondCounter()) + s_scrollanimatetime);
    else
        viewport->setViewPosition(target);
    clampViewPosition();
}

void PatcherComponent::scrollViewportToShow(t_rect r, bool animate)
{
    if (!viewport)
        return;
    doUpdateBounds(false, true);
    const juce::Point<int> at = viewport->getViewPosition();
    const juce::Point<double> topLeft = zoomController->referenceToCanvas(at.x, at.y);
    const juce::Point<double> bottomRight = zoomController->referenceToCanvas(
        at.x + viewport->getMaximumVisibleWidth(), at.y + viewport->getMaximumVisibleHeight());
    // This picks the smallest shift along one axis. With 100 to 500 visible, a start of 50 gives
    // 50, a span from 450 to 550 gives 150 so that its far end just fits, and a span from 200 to
    // 300 leaves 100 unchanged.
    const auto edge = [](double from, double length, double low, double high) {
        if (from < low)
            return from;
        if (from + length > high)
            return from + length - (high - low);
        return low;
    };
    const double left = edge(r.x, r.width, topLeft.x, bottomRight.x);
    const double top = edge(r.y, r.height, topLeft.y, bottomRight.y);
    // Comparing whole pixels keeps tiny conversion differences from starting a scroll that would
    // not be visible.
    if (contentPosition(left, top) != at)
        scrollViewportTo({left, top}, animate);
    clampViewPosition();
}

void PatcherComponent::scrollSelectedObjectsIntoView(bool animate)
{
    t_rect span{};
    if (mapping(patcherView) || !selected_span(patcher, patcherView, selectedBoxes, span))
        return;
    // A margin of 20 canvas units is left on each side, so a span 100 wide asks for 140.
    scrollViewportToShow({span.x - 20, span.y - 20, span.width + 40, span.height + 40}, animate);
}

// Returns false only for a zoom that is not finite or not positive; a zoom already in effect
// counts as success and leaves the view where it is.
bool PatcherComponent::ZoomTo(double zoom, t_pt centre)
{
    static symbol *const invalidateallboxlayers = gensym("invalidateallboxlayers");
    static symbol *const zoomfactor = gensym("zoomfactor");
    static symbol *const commandupdate = gensym("commandupdate");
    if (!std::isfinite(zoom) || zoom <= 0.0)
        return false;
    // Snapping comes before the comparison below, so asking for 1.004 while at 1 does nothing.
    if (zoom > 0.995 && zoom < 1.005)
        zoom = 1.0;
    if (std::abs(zoomController->getZoomFactor() - zoom) < 0.001)
        return true;
    // The centre's place in this component has to be measured before the zoom changes, as it is
    // the reference the view is moved back to.
    const juce::Point<float> before =
        getLocalPoint(contentComponent.get(), zoomController->canvasToReference(centre.x, centre.y));
    zoomController->ZoomTo(zoom);
    viewport->setViewPosition(contentPosition(0.0, 0.0));
    doUpdateBounds(true, true);
    const juce::Point<float> after =
        getLocalPoint(contentComponent.get(), zoomController->canvasToReference(centre.x, centre.y));
    const juce::Point<float> moved = after - before;
    // If the centre landed 30 pixels too far right, the view position grows by 30 and brings it
    // back. The clamp that follows may hold it off that pixel near the canvas edge.
    viewport->setViewPosition(viewport->getViewPosition() +
                              juce::Point<int>(static_cast<int>(std::lround(moved.x)), static_cast<int>(std::lround(moved.y))));
    clampViewPosition();
    for (SelectableComponent *view : boxComponents)
        object_method(patcherView, invalidateallboxlayers, view->getObject());
    repaint();
    if (patcherView) {
        object_attr_touch(patcherView, zoomfactor);
        object_method(patcherView, commandupdate);
    }
    return true;
}

// The fixed point is the middle of the selection, or of the visible area when nothing is selected
// or mapping is on. A selection is then scrolled into view even if the zoom did not change.
bool PatcherComponent::ZoomTo(double zoom)
{
    t_rect span{};
    if (!mapping(patcherView) && selected_span(patcher, patcherView, selectedBoxes, span)) {
        const bool done = ZoomTo(zoom, {span.x + span.width / 2, span.y + span.height / 2});
        scrollSelectedObjectsIntoView(false);
        return done;
    }
    const juce::Rectangle<int> area = viewport->getViewArea();
    const juce::Point<double> middle =
        zoomController->referenceToCanvas(area.getX() + area.getWidth() / 2, area.getY() + area.getHeight() / 2);
    return ZoomTo(zoom, {middle.x, middle.y});
}

void PatcherComponent::screenToCanvas(int x, int y, double &cx, double &cy) const
{
    // A null source component makes JUCE treat the point as a screen position.
    const juce::Point<int> p = foregroundBoxLayer->getLocalPoint(nullptr, juce::Point<int>(x, y));
    const juce::Point<double> c = zoomController->referenceToCanvas(p.x, p.y);
    cx = c.x;
    cy = c.y;
}

void PatcherComponent::canvasToScreen(double cx, double cy, int &x, int &y) const
{
    const juce::Point<float> p = zoomController->canvasToReference(cx, cy);
    // The casts drop the fraction, so 10.9 becomes 10, unlike the rounding in contentPosition.
    const juce::Point<int> s = foregroundBoxLayer->localPointToGlobal(
        juce::Point<int>(static_cast<int>(p.x), static_cast<int>(p.y)));
    x = s.x;
    y = s.y;
}

t_pt PatcherComponent::componentPositionToCanvas(juce::Component *c, juce::Point<float> p) const
{
    const juce::Point<float> r = zoomController->getReferenceComponent()->getLocalPoint(c, p);
    const juce::Point<double> canvas = zoomController->referenceToCanvas(r.x, r.y);
    return {canvas.x, canvas.y};
}

// The small bias sends exact halves up, which rounding to even alone would not always do.
void PatcherComponent::quantizeCanvasPositionForCurrentZoomFactor(double &x, double &y) const
{
    const juce::Point<float> p = zoomController->canvasToReference(x, y);
    // In the default rounding mode 2.5 alone would become 2, but with the bias it becomes 3; 3.5
    // becomes 4 either way. The sum is made in double because a float of that size would lose the
    // bias.
    const double px = std::nearbyint(static_cast<double>(p.x) + 1.5e-8);
    const double py = std::nearbyint(static_cast<double>(p.y) + 1.5e-8);
    const juce::Point<double> back = zoomController->referenceToCanvas(px, py);
    x = back.x;
    y = back.y;
}

}  // namespace vorl::views
