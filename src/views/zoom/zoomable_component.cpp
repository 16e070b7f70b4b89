// zoomable_component.cpp: placing canvas components from their canvas rectangles, reading their exact
// bounds back, and the clip and transform they paint with.
#include "views/zoom/zoomable_component.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "graphics/context/clip_rows.h"
#include "views/glue/ui_event_scope.h"

namespace vorl::views {

namespace {


// Where the parent lies in the reference component, summed up the chain; nullopt when a component on
// the way is transformed (or the reference is not above), and the toolkit's conversion has to do.
std::optional<juce::Point<float>> offset_in_reference(const juce::Component *parent, const juce::Component *reference)
{
    juce::Point<int> offset;
    for (const juce::Component *c = parent; c != reference; c = c->getParentComponent()) {
        if (c == nullptr || c->isTransformed())
            return std::nullopt;
        offset += c->getPosition();
    }
    return offset.toFloat();
}

// Reference and parent coordinates differ when the component sits in a layer that is not at the
// reference's origin; a component without parent (or in the reference itself) needs no conversion.
juce::Rectangle<float> referenceToParent(const juce::Component &c, const juce::Component *reference,
                                         juce::Rectangle<float> r)
{
    const juce::Component *parent = c.getParentComponent();
    if (parent == nullptr || reference == nullptr || parent == reference)
        return r;
    if (const auto offset = offset_in_reference(parent, reference))
        return r - *offset;
    return parent->getLocalArea(reference, r);
}

juce::Rectangle<float> parentToReference(const juce::Component &c, const juce::Component *reference,
                                         juce::Rectangle<float> r)
{
    const juce::Component *parent = c.getParentComponent();
    if (parent == nullptr || reference == nullptr || parent == reference)
        return r;
    if (const auto offset = offset_in_reference(parent, reference))
        return r + *offset;
    return reference->getLocalArea(parent, r);
}

}  // namespace

const juce::Identifier ZoomableComponent::PROP_ZOOMABLECOMPONENT("ZoomableComponent");

ZoomableComponent::ZoomableComponent(ZoomController *controller) : zoomController(controller)
{
    getProperties().set(PROP_ZOOMABLECOMPONENT, true);
}

void ZoomableComponent::paint(juce::Graphics &, const juce::AffineTransform &) {}

void ZoomableComponent::paintOverChildren(juce::Graphics &, const juce::AffineTransform &) {}

// floor (up false) or ceil (up true) saturated to the reach, without the library calls, since every
// component of a canvas goes through them on each zoom.
int ZoomableComponent::wholeWithinReach(double v, bool up)
{
    constexpr double reach = kPixelReach;
    if (!(v > -reach))
        return -kPixelReach;
    if (v >= reach)
        return kPixelReach;
    const auto t = static_cast<int>(v);
    const auto back = static_cast<double>(t);
    return up ? (back < v ? t + 1 : t) : (back > v ? t - 1 : t);
}

juce::Rectangle<int> ZoomableComponent::enclosingBounds(juce::Rectangle<float> r)
{
    const double x = r.getX(), y = r.getY();
    const int left = wholeWithinReach(x, false), top = wholeWithinReach(y, false);
    const int right = wholeWithinReach(x + r.getWidth(), true), bottom = wholeWithinReach(y + r.getHeight(), true);
    return {left, top, right - left, bottom - top};
}

juce::Rectangle<float> ZoomableComponent::placeFractional(std::optional<juce::Point<int>> parentInReference)
{
    const t_rect r = getTargetBoundsCanvasRelative();
    const juce::Point<float> a = zoomController->canvasToReference(r.x, r.y);
    const juce::Point<float> b = zoomController->canvasToReference(r.x + r.width, r.y + r.height);
    const juce::Rectangle<float> inReference(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                             std::abs(b.y - a.y));
    fractionalBounds = parentInReference
                           ? inReference - parentInReference->toFloat()
                           : referenceToParent(*this, zoomController->getReferenceComponent(), inReference);
    return fractionalBounds;
}

void ZoomableComponent::updateComponentBounds(std::optional<juce::Point<int>> parentInReference)
{
    const juce::Rectangle<float> exact = placeFractional(parentInReference);
    // Only a running animation can be this component's; asking the idle animator is a search for nothing.
    if (juce::ComponentAnimator &animator = juce::Desktop::getInstance().getAnimator(); animator.isAnimating())
        animator.cancelAnimation(this, true);
    setBounds(enclosingBounds(exact));
}

void ZoomableComponent::updateComponentBoundsAndVisibility(bool visible, int ms)
{
    const juce::Rectangle<int> target = enclosingBounds(placeFractional());
    const float alpha = visible ? 1.0f : 0.0f;
    juce::ComponentAnimator &animator = juce::Desktop::getInstance().getAnimator();
    if (ms != 0 && hasBeenPainted) {
        if (visible)
            setVisible(true);
        setSize(target.getWidth(), target.getHeight());
        animator.animateComponent(this, target, alpha, ms, !visible, 1.0, 1.0);
        // Hiding fades a proxy of the component; the component itself goes at once.
        if (!visible)
            setVisible(false);
        return;
    }
    animator.cancelAnimation(this, false);
    setAlpha(alpha);
    setBounds(target);
    setVisible(visible);
}

juce::Rectangle<float> ZoomableComponent::getBoundsFractional() const
{
    // Something other than this class (a toolkit animation, say) may have moved the component by integer
    // bounds since; then those are the truth.
    if (getBounds() == enclosingBounds(fractionalBounds))
        return fractionalBounds;
    return getBounds().toFloat();
}

t_rect ZoomableComponent::getBoundsCanvasRelative() const
{
    const juce::Rectangle<float> b =
        parentToReference(*this, zoomController->getReferenceComponent(), getBoundsFractional());
    const juce::Point<double> a = zoomController->referenceToCanvas(b.getX(), b.getY());
    const juce::Point<double> c = zoomController->referenceToCanvas(b.getRight(), b.getBottom());
    return {a.x, a.y, c.x - a.x, c.y - a.y};
}

void ZoomableComponent::prepareToPaint(juce::Graphics &g, juce::AffineTransform &out) const
{
    out = zoomController->getTransform();
    if (paintsUnclipped)
        return;
    const juce::Rectangle<float> b = getBoundsFractional();
    // Exact bounds on whole pixels are the component's own, which the toolkit clips to already; a clip
    // to a path would turn every later fill of the paint into edge table work.
    if (b == getBounds().toFloat())
        return;
    const float dx = b.getX() - static_cast<float>(getX());
    const float dy = b.getY() - static_cast<float>(getY());
    const bool clipCutsNothing = getUnpaintedRim() * std::abs(out.mat00) >= 2.0 && out.mat01 == 0.0f && out.mat10 == 0.0f &&
                                 std::abs(out.mat00) == std::abs(out.mat11);
    out = out.translated(dx, dy);
    if (clipCutsNothing)
        return;
    graphics::clip_to_rectangle(g, {dx, dy, b.getWidth(), b.getHeight()}, {});
}

void ZoomableComponent::paint(juce::Graphics &g)
{
    const UiEventScope scope(UiEventKind::paint, this);
    hasBeenPainted = true;
    juce::AffineTransform t;
    prepareToPaint(g, t);
    paint(g, t);
}

void ZoomableComponent::paintOverChildren(juce::Graphics &g)
{
    const UiEventScope scope(UiEventKind::paint, this);
    juce::AffineTransform t;
    prepareToPaint(g, t);
    paintOverChildren(g, t);
}

}  // namespace vorl::views
