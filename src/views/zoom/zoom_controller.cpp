// zoom_controller.cpp: zooming and offsetting a canvas and re-placing its zoomable components.
#include "views/zoom/zoom_controller.h"

#include <cmath>

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

// Holds a scale and a whole-pixel offset that map canvas points to reference pixels, and carries
// changes down the component tree. ZoomTo and setWorldOffset store the new values before any walk
// starts, because placeTree has zoomable components compute their bounds from them. The walk hands
// down the parent's position, and a small cache of classes spares repeated casts.
ZoomController::ZoomController(juce::Component *root, juce::Component *reference)
    : rootComponent(root), referenceComponent(reference)
{
}

bool ZoomController::ZoomTo(double zoom)
{
    if (!std::isfinite(zoom) || zoom <= 0.0)
        return false;
    zoomFactor = zoom;
    const auto z = static_cast<float>(zoom);
    transform = juce::AffineTransform::scale(z, z);
    inverseTransform = transform.inverted();
    updateBoundsRecursivelyOnAllChildren(rootComponent);
    return true;
}

void ZoomController::setWorldOffset(juce::Point<int> offset, bool update)
{
    if (offset == worldOffset)
        return;
    worldOffset = offset;
    if (update)
        updateBoundsRecursivelyOnAllChildren(rootComponent);
}

ZoomableComponent *ZoomController::asZoomable(juce::Component *c)
{
    const std::type_info *type = &typeid(*c);
    auto *bytes = reinterpret_cast<char *>(c);
    // Empty slots hold a null type and match nothing; classes that are not zoomable are remembered
    // too.
    for (const KnownClass &known : knownClasses)
        if (known.type == type)
            return known.zoomable ? reinterpret_cast<ZoomableComponent *>(bytes + known.baseOffset) : nullptr;
    auto *zoomable = dynamic_cast<ZoomableComponent *>(c);
    const std::ptrdiff_t baseOffset = zoomable ? reinterpret_cast<char *>(zoomable) - bytes : 0;
    knownClasses[nextKnownClass] = {type, zoomable != nullptr, baseOffset};
    // Slots are reused in turn: a fifth class overwrites the first.
    nextKnownClass = (nextKnownClass + 1) % knownClasses.size();
    return zoomable;
}

void ZoomController::placeTree(juce::Component *c, std::optional<juce::Point<int>> parentInReference)
{
    if (c == nullptr)
        return;
    // Comes before c's position is read below, since placing c may move it.
    if (ZoomableComponent *zoomable = asZoomable(c))
        zoomable->updateComponentBounds(parentInReference);
    if (c->getNumChildComponents() == 0)
        return;
    // Where c lies, once placed, for its children: known from the reference component down, through
    // components that are not transformed.
    std::optional<juce::Point<int>> here;
    // The sum starts at zero here: a parent at (10, 20) and c at (5, 5) give (15, 25).
    if (c == referenceComponent)
        here = juce::Point<int>();
    else if (parentInReference && !c->isTransformed())
        here = *parentInReference + c->getPosition();
    for (int i = c->getNumChildComponents(); --i >= 0;)
        placeTree(c->getChildComponent(i), here);
}

juce::Point<double> ZoomController::referenceToCanvas(double x, double y) const
{
    // Undoes canvasToReference: at zoom 2 and offset 10, canvas x 5 lands at 20, and (20 - 10) *
    // 0.5 is 5 again.
    const double px = x - worldOffset.x, py = y - worldOffset.y;
    const auto &m = inverseTransform;
    return {px * m.mat00 + py * m.mat01 + m.mat02, px * m.mat10 + py * m.mat11 + m.mat12};
}

}  // namespace vorl::views
