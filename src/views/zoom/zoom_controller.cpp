// zoom_controller.cpp: zooming and offsetting a canvas and re-placing its zoomable components.
#include "views/zoom/zoom_controller.h"

#include <cmath>

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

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

void ZoomController::updateBoundsRecursivelyOnAllChildren(juce::Component *c)
{
    if (c == nullptr)
        return;
    if (auto *zoomable = dynamic_cast<ZoomableComponent *>(c))
        zoomable->updateComponentBounds();
    for (int i = c->getNumChildComponents(); --i >= 0;)
        updateBoundsRecursivelyOnAllChildren(c->getChildComponent(i));
}

juce::Point<float> ZoomController::canvasToReference(double x, double y) const
{
    const double rx = x * transform.mat00 + y * transform.mat01 + transform.mat02 + worldOffset.x;
    const double ry = x * transform.mat10 + y * transform.mat11 + transform.mat12 + worldOffset.y;
    return {static_cast<float>(rx), static_cast<float>(ry)};
}

juce::Point<double> ZoomController::referenceToCanvas(double x, double y) const
{
    const double px = x - worldOffset.x, py = y - worldOffset.y;
    const auto &m = inverseTransform;
    return {px * m.mat00 + py * m.mat01 + m.mat02, px * m.mat10 + py * m.mat11 + m.mat12};
}

}  // namespace vorl::views
