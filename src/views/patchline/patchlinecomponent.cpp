// patchlinecomponent.cpp: a cord view lies over its cord's path and leaves painting and hit testing to
// the cord; it keeps the cord's handles while selected and the badge, channel badge, message animation
// and watchpoint bubble that the patcher's notifications ask for.
#include "views/patchline/patchlinecomponent.h"

#include <algorithm>
#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"
#include "views/box/boxcomponent.h"
#include "views/canvas/patcher_canvas.h"
#include "views/patchline/patchline_badge_component.h"
#include "views/patchline/patchline_cord.h"
#include "views/patchline/patchline_handle_component.h"
#include "views/patchline/patchline_message_animation.h"
#include "views/patchline/watchpoint_display_component.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Keeps the view of one cord and makes or drops the helpers around it as the cord's state changes.
// Bounds, hit tests and drawing are asked of the cord each time instead of being cached. Selection
// brings the two end handles, hovering brings a shadow and the channel badge, the wiretap and
// disabled fields decide on the badge, and the pulsation field starts or continues the message
// animation. The view owns these helpers, which refer back to it, so its destructor removes them
// while its members are still alive.
const juce::Identifier PatchlineComponent::PROP_PATCHLINECOMPONENT("PatchlineComponent");

PatchlineComponent::PatchlineComponent(PatcherCanvas &patcherComponent, object *l)
    : SelectableComponent(patcherComponent), owner(patcherComponent), line(l)
{
    setPaintsUnclipped(true);
    getProperties().set(PROP_PATCHLINECOMPONENT, true);
    getProperties().set(PatcherCanvas::PROP_SELECTED, false);
    // The canvas finds cords under the mouse by asking them.
    setInterceptsMouseClicks(false, false);
    // A cord that already has a wiretap or is disabled gets its badge at once, without waiting for
    // a notification.
    updateBadge();
}

PatchlineComponent::~PatchlineComponent()
{
    // The bubble may have deleted itself already; the pointer then gives null and the delete does
    // nothing.
    delete watchpointDisplay.getComponent();
    setComponentEffect(nullptr);
    owner.notifyPatchlineComponentIsAboutToDie(line);
    // The animation's destructor calls removeChangeListener() on this view, so it must run while
    // the broadcaster still exists.
    messageAnimation.reset();
    infoBadge.reset();
    badge.reset();
    // A hovered or pressed handle calls the canvas from its destructor, so the handles go one by
    // one while this view is still usable.
    while (!handles.empty())
        handles.pop_back();
}

void PatchlineComponent::addChangeListener(juce::ChangeListener *listener)
{
    // The broadcaster is made for the first listener; until then removing a listener or sending a
    // change does nothing.
    if (!changes)
        changes = std::make_unique<juce::ChangeBroadcaster>();
    changes->addChangeListener(listener);
}

void PatchlineComponent::removeChangeListener(juce::ChangeListener *listener)
{
    if (changes)
        changes->removeChangeListener(listener);
}

void PatchlineComponent::sendChangeMessage()
{
    if (changes)
        changes->sendChangeMessage();
}

symbol *PatchlineComponent::getType()
{
    static symbol *const s = gensym("patchline");
    return s;
}

t_rect PatchlineComponent::getTargetBoundsCanvasRelative() const { return cord::bounds(line); }

bool PatchlineComponent::hitTest(int x, int y)
{
    // The square around the mouse is 3.5 canvas units wide in pixels and at least 1: zoom 1 rounds
    // to 4, zoom 2 gives 7.
    const int side = std::max(1, static_cast<int>(std::lround(3.5 * getZoomController()->getZoomFactor())));
    // intersects() compares with getBounds(), which is relative to the parent, so the view's
    // position is added to the local point.
    const juce::Point<int> p = getPosition() + juce::Point<int>(x, y);
    return intersects({p.x - side / 2, p.y - side / 2, side, side}, nullptr);
}

bool PatchlineComponent::intersects(juce::Rectangle<int> rect, int *segment) const
{
    const juce::Rectangle<int> mine = getBounds();
    // Rectangles that miss the view's bounds are turned away before the cord is asked.
    if (rect.isEmpty() || mine.isEmpty() || !rect.intersects(mine))
        return false;
    // A rectangle around the whole view counts as a hit without asking the cord, and segment is
    // then left unwritten.
    if (rect.contains(mine))
        return true;
    const ZoomController &zoom = *getZoomController();
    const juce::Point<double> a = zoom.referenceToCanvas(rect.getX(), rect.getY());
    const juce::Point<double> b = zoom.referenceToCanvas(rect.getRight(), rect.getBottom());
    long hit = -1;
    if (!cord::hittest(line, {a.x, a.y, b.x - a.x, b.y - a.y}, hit))
        return false;
    // The caller also gets the -1 when the cord was asked and not met.
    if (segment)
        *segment = static_cast<int>(hit);
    return hit != -1;
}

void PatchlineComponent::moved() { owner.cordViewIndexChanged(); }

void PatchlineComponent::resized()
{
    owner.cordViewIndexChanged();
    // Hidden handles are left out; they lay themselves out when they are next shown.
    for (const auto &handle : handles)
        if (handle->isShowing()) {
            handle->layout();
            handle->updateComponentBounds();
        }
}

namespace {

// The hover shadow stands out from the editing background: black on a light one, white on a dark one.
juce::Colour shadowColour(object *patcher)
{
    t_jrgba bg = reinterpret_cast<const _jpatcher *>(patcher)->editing_bgcolor;
    jpatcher_get_editing_bgcolor(patcher, &bg);
    // The weights give the perceived brightness: pure green at 0.587 counts as light and gets a
    // black shadow, pure red at 0.299 counts as dark and gets a white one.
    return 0.299 * bg.red + 0.587 * bg.green + 0.114 * bg.blue > 0.5 ? juce::Colours::black : juce::Colours::white;
}

}  // namespace

void PatchlineComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    const ZoomController &zoom = *getZoomController();
    const juce::Point<int> at = zoom.getReferenceComponent()->getLocalPoint(getParentComponent(), getPosition());
    // The cord draws in canvas coordinates, so the origin is shifted by the world offset less the
    // view's own position: an offset of 500 with the view at 520 gives -20.
    const juce::AffineTransform drawing =
        transform.translated(static_cast<float>(zoom.getWorldOffset().x - at.x), static_cast<float>(zoom.getWorldOffset().y - at.y));
    if (mouseOver)
        if (t_jpath *stroked = cord::strokedPath(line)) {
            juce::Path outline = *jgraphics_juce_path_from_path(stroked);
            outline.applyTransform(drawing);
            // The root of the determinant is the drawing's scale, so the radius is 2 pixels at
            // scale 1 and 4 at scale 2, and it never falls below 1.
            const int radius = std::max(1, static_cast<int>(std::lround(2.0 * std::sqrt(std::abs(drawing.getDeterminant())))));
            juce::DropShadow(shadowColour(owner.getPatcher()), radius, {}).drawForPath(g, outline);
        }
    const t_rect r = cord::bounds(line);
    object *view = owner.getPatcherView();
    t_jgraphics *context = jgraphics_create_internal(g, drawing, r.width, r.height);
    // The context is attached to the patcher view just for the cord's paint call. It is detached
    // before being destroyed, or the view would be left with a dangling pointer.
    patcherview_set_jgraphics(view, context);
    cord::paint(line, view, isSelected() && !owner.getMovingBoxes(), mouseOver);
    patcherview_set_jgraphics(view, nullptr);
    jgraphics_destroy(context);
}

void PatchlineComponent::selectionStatusChanged(bool selected)
{
    if (selected) {
        const int n = cord::allPoints(line).size();
        // A cord without points gives the index -1 for the end; the handle's layout() then finds
        // fewer than two points and gives it no place.
        for (int index : {0, n - 1})
            handles.push_back(std::make_unique<PatchlineHandleComponent>(owner, *this, index));
        return;
    }
    // The handle under the mouse stays until the mouse leaves it, so that a drag from it ends cleanly.
    std::unique_ptr<PatchlineHandleComponent> kept;
    const auto dragged = std::find_if(handles.begin(), handles.end(),
                                      [&](const auto &h) { return h.get() == owner.getDraggedHandle(); });
    // Moving the handle out of the vector saves it from the loop that destroys the rest; it then
    // goes back in as the only one.
    if (dragged != handles.end()) {
        kept = std::move(*dragged);
        handles.erase(dragged);
    }
    while (!handles.empty())
        handles.pop_back();
    if (kept)
        handles.push_back(std::move(kept));
}

void PatchlineComponent::hiliteConnectedInletAndOutlet(bool on)
{
    object *source = reinterpret_cast<object *>(jpatchline_get_box1(line));
    object *destination = reinterpret_cast<object *>(jpatchline_get_box2(line));
    // A box without a view is skipped. The last argument is true for the outlet side and false for
    // the inlet side, and -1 takes the highlight away.
    if (BoxComponent *view = owner.boxComponentFromBox(source))
        view->setHilitedInletOutlet(on ? static_cast<int>(jpatchline_get_outletnum(line)) : -1, true);
    if (BoxComponent *view = owner.boxComponentFromBox(destination))
        view->setHilitedInletOutlet(on ? static_cast<int>(jpatchline_get_inletnum(line)) : -1, false);
}

void PatchlineComponent::movePatchlineHandleComponentToThisLine(PatchlineHandleComponent *handle)
{
    PatchlineComponent &from = handle->getPatchlineComponent();
    // With one and the same vector, push_back could reallocate it and leave the iterator held
    // invalid before the erase.
    if (&from == this)
        return;
    const auto held = std::find_if(from.handles.begin(), from.handles.end(),
                                   [handle](const auto &h) { return h.get() == handle; });
    if (held != from.handles.end()) {
        // Ownership moves over first, so the erase removes an empty pointer and the handle
        // survives.
        handles.push_back(std::move(*held));
        from.handles.erase(held);
    }
    // The handle lays itself out on the cord it points to, so this pointer has to follow the
    // ownership.
    handle->setPatchlineComponent(*this);
}

void PatchlineComponent::getLongestSegmentCanvasRelative(double &x1, double &y1, double &x2, double &y2) const
{
    const juce::Array<juce::Point<double>> points = cord::allPoints(line);
    x1 = y1 = x2 = y2 = 0;
    // Starting at -1 lets a segment of length 0 be chosen, so coinciding points still give a
    // position. With fewer than two points the result stays all zero.
    double longest = -1;
    for (int i = 0; i + 1 < points.size(); ++i) {
        const double d = points[i].getDistanceSquaredFrom(points[i + 1]);
        // Squared distances order the segments just as well without a root, and of equally long
        // ones the first is kept.
        if (d > longest) {
            longest = d;
            x1 = points[i].x;
            y1 = points[i].y;
            x2 = points[i + 1].x;
            y2 = points[i + 1].y;
        }
    }
}

void PatchlineComponent::setMouseIsOver(bool on)
{
    mouseOver = on;
    updateBadge();
    if (cord::isMultichannelSignal(line)) {
        // Repeated calls while the mouse stays over the cord keep the badge that is already there.
        if (on && !infoBadge)
            showTemporaryBadge();
        else if (!on)
            infoBadge.reset();
    }
    repaint();
}

void PatchlineComponent::showTemporaryBadge()
{
    infoBadge = std::make_unique<PatchlineInfoBadgeComponent>(*this);
    owner.getPatchingToolsLayer()->addAndMakeVisible(infoBadge.get());
    infoBadge->updateComponentBounds();
    infoBadge->repaint();
}

void PatchlineComponent::updateBadge()
{
    auto *x = reinterpret_cast<_jpatchline *>(line);
    // One of the three fields is enough for a badge. When it goes, a running animation sees its
    // pointer turn null and uses the middle of the cord instead.
    if (!x->wiretap && !x->wiretap_flags && !x->disabled) {
        badge.reset();
        return;
    }
    if (!badge) {
        badge = std::make_unique<PatchlineBadgeComponent>(*this);
        owner.getPatchingToolsLayer()->addAndMakeVisible(badge.get());
    }
    badge->updateComponentBounds();
    badge->repaint();
}

void PatchlineComponent::updatePulsation()
{
    const char state = reinterpret_cast<_jpatchline *>(line)->pulsation;
    // State 0 releases a waiting label: it runs on to the cord's end and is deleted there. Without
    // a label there is nothing to do.
    if (state == 0) {
        if (messageAnimation)
            messageAnimation->triggerContinueAnimation();
        return;
    }
    if (!messageAnimation) {
        // The label rests 500 ms at its target, moves every 20 ms and takes 250 ms for a run
        // unless a complete-line run computes its own time. The badge may be null here.
        messageAnimation = std::make_unique<PatchlineMessageAnimation>(*this, badge.get(), 500, 20, 250, 20.0f,
                                                                       juce::Colours::white.withAlpha(0.0f));
        owner.getPatchingToolsLayer()->addAndMakeVisible(messageAnimation.get());
    }
    // State 2 runs once to the end, state 3 sways in the middle, and the other nonzero states run
    // to the badge.
    if (state == 2)
        messageAnimation->triggerCompleteLineAnimation(false);
    else if (state == 3)
        messageAnimation->triggerPendingAnimation();
    else
        messageAnimation->triggerBreakpointAnimation();
}

// The animation calls this from its own timerCallback() and is destroyed before the call returns.
void PatchlineComponent::messageAnimationEnded() { messageAnimation.reset(); }

WatchpointDisplayComponent *PatchlineComponent::getWatchpointDisplay() const
{
    // A bubble that has deleted itself gives null, and the cast passes null through.
    return dynamic_cast<WatchpointDisplayComponent *>(watchpointDisplay.getComponent());
}

void PatchlineComponent::watchpointGotMessage()
{
    if (!badge)
        return;
    badge->repaint();
    WatchpointDisplayComponent *display = getWatchpointDisplay();
    // A bubble that is still there is shown again, so quick messages do not pile up several of
    // them.
    if (!display) {
        // The bubble deletes itself when it has faded; the view only watches it.
        display = new WatchpointDisplayComponent(*this);
        watchpointDisplay = display;
    }
    display->show();
}

}  // namespace vorl::views
