// patchline_handle_component.cpp: where a cord's end handle lies, how it looks and how it hands the
// mouse to the patcher component.
#include "views/patchline/patchline_handle_component.h"

#include <algorithm>
#include <cmath>

#include "views/canvas/patcher_canvas.h"
#include "views/patchline/patchline_cord.h"
#include "views/patchline/patchlinecomponent.h"

namespace vorl::views {

namespace {

// Places a small circle near one end of a cord and forwards the mouse on it to the canvas, in the
// canvas's own coordinates. layout() samples the cord's path to find the centre and drops the
// cached circle; bounds, hit testing and painting then work from that centre. The hover and press
// flags steer the drawing and tell the destructor which closing events the canvas is still owed.
constexpr float kDiameter = 6.0f;
// The handle's two points lie 6 units apart along the cord; its centre is 3 units from the first.
constexpr double kSpan = 6.0;
// On a straight cord of ordinary length the centre lies 3.6 + 3 = 6.6 units from the cord's end.
constexpr double kNearEnd = 3.6;
constexpr double kFarEnd = kNearEnd + kSpan;
// Below this length both handles would overlap: they move apart or off the cord's ends.
constexpr double kShortCord = 17.4;

juce::Point<float> along(t_jpath *path, double distance)
{
    double x = 0, y = 0;
    jgraphics_path_getpointalongpath(path, distance, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

PatchlineHandleComponent::PatchlineHandleComponent(PatcherCanvas &patcherComponent, PatchlineComponent &c, int i)
    : ZoomableComponent(patcherComponent.getZoomController()), owner(patcherComponent), cord(&c), index(i)
{
    setPaintsUnclipped(true);
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    if (isStartHandle()) {
        fillColour = juce::Colour(144, 238, 144).withAlpha(0.3f);
        outlineColour = juce::Colour(0, 100, 0);
    } else {
        fillColour = juce::Colour(255, 0, 0).withAlpha(0.3f);
        outlineColour = juce::Colour(139, 0, 0);
    }
    // The handle is added hidden and then shown. visibilityChanged() places it only when the layer
    // itself is showing, so the constructor lays it out in any case.
    owner.getHideWhenDraggingLayer()->addChildComponent(this);
    setVisible(true);
    layout();
    updateComponentBounds();
}

PatchlineHandleComponent::~PatchlineHandleComponent()
{
    // The made-up event carries the handle's centre in the canvas's coordinates, and the release
    // is sent before the exit, as in an ordinary gesture.
    if (mouseIsDown || mouseIsOver) {
        juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> at =
            owner.getLocalPoint(getParentComponent(), getZoomController()->canvasToReference(centre.x, centre.y));
        const juce::Time now = juce::Time::getCurrentTime();
        const juce::MouseEvent e(source, at, juce::ModifierKeys::getCurrentModifiers(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &owner, &owner, mouseIsDown ? pressTime : now, at, mouseIsDown ? pressTime : now, 1, false);
        if (mouseIsDown)
            owner.mouseUp(e);
        if (mouseIsOver)
            owner.mouseExit(e);
    }
}

void PatchlineHandleComponent::layout()
{
    const int points = cord::allPoints(cord->getObject()).size();
    // An end handle keeps its index, so when the cord has lost points the index can lie past the
    // last one.
    t_jpath *p = points >= 2 && index < points ? cord::path(cord->getObject()) : nullptr;
    if (!p) {
        placed = false;
        return;
    }
    const double len = jgraphics_path_getlength(p);
    const bool start = isStartHandle();
    // With a length of 40 the start handle spans 3.6 to 9.6 and the end handle 30.4 to 36.4.
    if (len >= kShortCord) {
        p1 = along(p, start ? kNearEnd : len - kFarEnd);
        p2 = along(p, start ? kFarEnd : len - kNearEnd);
    } else {
        // d is the gap left at each end when the two 6-unit spans share the cord. A length of 16
        // gives d = 2, so the spans are 2 to 8 and 8 to 14; at 12 the gap is 0, and from 6
        // downward d stays at -3.
        const double d = std::max(-3.0, (len - 12.0) * 0.5);
        if (d >= 0) {
            p1 = along(p, start ? d : len - d - kSpan);
            p2 = along(p, start ? d + kSpan : len - d);
        } else if (start) {
            // A very short cord: the handles leave it, the start one upward, the end one downward.
            p1 = along(p, 0) + juce::Point<float>(0, static_cast<float>(d));
            p2 = p1 + juce::Point<float>(0, static_cast<float>(kSpan));
        } else {
            // d is negative here, so subtracting it moves p2 down. At d = -3 the points lie 3
            // units below and above the cord's end.
            p2 = along(p, len) - juce::Point<float>(0, static_cast<float>(d));
            p1 = p2 - juce::Point<float>(0, static_cast<float>(kSpan));
        }
    }
    const float distance = p1.getDistanceFrom(p2);
    // Coinciding points have no direction to follow; the test avoids a division by zero and uses
    // p1 itself.
    centre = distance > 0 && std::isfinite(distance) ? p1 + (p2 - p1) * (3.0f / distance) : p1;
    placed = true;
    // The cached circle was built around the old centre, so circle() has to make a new one.
    path.reset();
}

const juce::Path *PatchlineHandleComponent::circle()
{
    if (!placed)
        return nullptr;
    if (!path) {
        path = std::make_unique<juce::Path>();
        path->addEllipse(centre.x - kDiameter / 2, centre.y - kDiameter / 2, kDiameter, kDiameter);
    }
    return path.get();
}

t_rect PatchlineHandleComponent::getTargetBoundsCanvasRelative() const
{
    if (!placed)
        return {};
    // The box leaves 3 units around the circle for its outline, and paint() counts on the centre
    // lying at (6, 6) in it.
    return {centre.x - 6.0, centre.y - 6.0, 12.0, 12.0};
}

bool PatchlineHandleComponent::hitTest(int x, int y)
{
    const juce::Path *c = circle();
    if (!c)
        return false;
    const ZoomController &zoom = *getZoomController();
    // The circle is in canvas units, so the local pixel goes through the reference component
    // before it is compared.
    const juce::Point<int> at = zoom.getReferenceComponent()->getLocalPoint(this, juce::Point<int>(x, y));
    const juce::Point<double> p = zoom.referenceToCanvas(at.x, at.y);
    // A line from the mouse point to the centre crosses the circle's edge only when the point lies
    // outside, so no crossing means a hit.
    return !c->intersectsLine({static_cast<float>(p.x), static_cast<float>(p.y), centre.x, centre.y});
}

void PatchlineHandleComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    const juce::Path *c = circle();
    if (mouseIsDown || !c)
        return;
    // Moves the circle from its canvas position to the middle of the 12-unit box before the given
    // transform applies.
    const juce::AffineTransform t = juce::AffineTransform::translation(6.0f - centre.x, 6.0f - centre.y).followedBy(transform);
    g.setColour(mouseIsOver ? fillColour.withAlpha(1.0f) : fillColour);
    g.fillPath(*c, t);
    g.setColour(outlineColour);
    g.strokePath(*c, juce::PathStrokeType(1.0f), t);
}

void PatchlineHandleComponent::updateMouseCursor()
{
    setMouseCursor(juce::ModifierKeys::getCurrentModifiers().isAltDown() ? juce::MouseCursor::CopyingCursor
                                                                          : juce::MouseCursor::NormalCursor);
}

juce::MouseEvent PatchlineHandleComponent::relativeToOwner(const juce::MouseEvent &e) const
{
    return e.getEventRelativeTo(&owner);
}

void PatchlineHandleComponent::mouseEnter(const juce::MouseEvent &)
{
    mouseIsOver = true;
    updateMouseCursor();
    // Hovering is enough to register the handle: the cord view asks the canvas for it when
    // deselected and keeps that handle alive.
    owner.setDraggedHandle(this);
}

void PatchlineHandleComponent::mouseMove(const juce::MouseEvent &e)
{
    updateMouseCursor();
    owner.mouseMove(relativeToOwner(e));
}

void PatchlineHandleComponent::mouseDown(const juce::MouseEvent &e)
{
    mouseIsDown = true;
    pressTime = e.eventTime;
    owner.mouseDown(relativeToOwner(e));
}

void PatchlineHandleComponent::mouseDrag(const juce::MouseEvent &e) { owner.mouseDrag(relativeToOwner(e)); }

void PatchlineHandleComponent::mouseUp(const juce::MouseEvent &e)
{
    owner.mouseUp(relativeToOwner(e));
    mouseIsDown = false;
}

void PatchlineHandleComponent::mouseExit(const juce::MouseEvent &)
{
    owner.setDraggedHandle(nullptr);
    mouseIsOver = false;
}

void PatchlineHandleComponent::visibilityChanged()
{
    // The cord view skips hidden handles when its path changes, so the place is worked out again
    // on showing.
    if (isShowing()) {
        layout();
        updateComponentBounds();
    }
}

}  // namespace vorl::views
