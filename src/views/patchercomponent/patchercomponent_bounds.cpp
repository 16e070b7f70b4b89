// patchercomponent_bounds.cpp: the size of a patcher component's canvas and the world offset that puts
// the canvas origin into it. The canvas always holds the origin, every box, the area the view is
// scrolled to and the view's minimum span; the offset moves so that the canvas point at the top-left of
// the view stays there, and since scroll bars may come or go with the new size, the sizing runs again,
// at most three times, until the visible size holds still.
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>

#include "patcher/controller/jpatchercontroller.h"
#include "views/settings/views_settings.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The rectangle around every box the view shows; zeros without boxes.
t_rect box_span(object *patcher, object *view)
{
    t_rect span{};
    jpatcher_boxspan(patcher, view, 0, nullptr, &span);
    return span;
}

// The margin kept around the boxes of an unlocked view that asks for one, as a part of the visible size.
juce::Point<double> patching_margin(object *view, double width, double height)
{
    static symbol *const patchingmargin = gensym("patchingmargin");
    if (!object_attr_getchar(view, patchingmargin) || patcherview_get_locked(view))
        return {};
    const double part = static_cast<double>(views_settings().patchingmarginpercent) / 100.0;
    return {part * width, part * height};
}

// The pixel nearest the point, within the canvas's reach: the canvas grows to hold every box, and a box
// may lie as far out as a number goes.
juce::Point<int> rounded(double x, double y)
{
    const auto nearest = [](double v) {
        return std::abs(v) < ZoomableComponent::kPixelReach ? static_cast<int>(std::lround(v))
                                                            : ZoomableComponent::wholeWithinReach(v, false);
    };
    return {nearest(x), nearest(y)};
}

}  // namespace

void updateBoundsForPatcherComponent(void *patcherComponent, sysqelem *)
{
    if (patcherComponent)
        static_cast<PatcherComponent *>(patcherComponent)->doUpdateBounds(false, true);
}

// A view filled in order is sized by the fill's caller once every view is made: what its boxes ask
// for meanwhile is already covered.
void PatcherComponent::requestBoundsUpdate()
{
    if (!fillingInOrder)
        sysqelem_set(boundsQelem);
}

void PatcherComponent::doUpdateBounds(bool force, bool keepScrolledArea)
{
    static symbol *const minimumviewspan = gensym("minimumviewspan");
    // A press that is not moving or sizing boxes (a rubber band, say) keeps the canvas still under the
    // mouse until its release, which runs the update left pending.
    const bool pressed = mouseIsDown && !getMovingOrSizingBoxes();
    if (!force && (pressed || boundsUpdatesHeld || juce::Desktop::getInstance().getAnimator().isAnimating())) {
        boundsUpdatePending = true;
        return;
    }
    // The boxes stay where they are while the canvas is sized: their span is taken once for every pass.
    const t_rect span = box_span(patcher, patcherView);
    for (int pass = 0; pass < 3; ++pass) {
        const int visibleWidth = viewport->getMaximumVisibleWidth();
        const int visibleHeight = viewport->getMaximumVisibleHeight();
        const double zoom = zoomController->getZoomFactor();
        const double canvasWidth = visibleWidth / zoom, canvasHeight = visibleHeight / zoom;
        const juce::Point<double> margin = patching_margin(patcherView, canvasWidth, canvasHeight);
        const juce::Point<int> viewPosition = viewport->getViewPosition();
        const juce::Point<double> v = zoomController->referenceToCanvas(viewPosition.x, viewPosition.y);
        t_rect s = span;
        s.width += margin.x;
        s.height += margin.y;
        const juce::Point<double> kv = keepScrolledArea ? v : juce::Point<double>();
        const juce::Point<double> k(std::max(kv.x, 0.0), std::max(kv.y, 0.0));
        double m[4] = {};
        object_attr_getdouble_array(patcherView, minimumviewspan, 4, m);
        const double left = std::min({s.x, kv.x, m[0], 0.0});
        const double top = std::min({s.y, kv.y, m[1], 0.0});
        // The second term takes the visible size in pixels as canvas units, as the canvas always has.
        const double right = std::max({k.x + canvasWidth, margin.x + visibleWidth, m[0] + m[2], s.x + s.width});
        const double bottom = std::max({k.y + canvasHeight, margin.y + visibleHeight, m[1] + m[3], s.y + s.height});
        const juce::AffineTransform &t = zoomController->getTransform();
        const auto scaled = [&t](double x, double y) {
            return rounded(x * t.mat00 + y * t.mat01 + t.mat02, x * t.mat10 + y * t.mat11 + t.mat12);
        };
        const juce::Point<int> origin = scaled(left, top);
        const juce::Point<int> corner = scaled(right, bottom);
        zoomController->setWorldOffset(-origin, true);
        contentComponent->setSize(corner.x - origin.x, corner.y - origin.y);
        viewport->setViewPosition(contentPosition(v.x, v.y));
        clampViewPosition();
        if (viewport->getMaximumVisibleWidth() == visibleWidth && viewport->getMaximumVisibleHeight() == visibleHeight)
            break;
    }
    sysqelem_unset(boundsQelem);
    boundsUpdatePending = false;
}

}  // namespace vorl::views
