// patchercomponent_magnify.cpp: the pinch that zooms a patcher view continuously. A pinch computes its
// factor from the last pinch's unsnapped one while the fingers keep going (a second's pause starts again
// from the view's), and lands exactly on a multiple of 50 % when it comes just above one.
#include "views/patchercomponent/patchercomponent.h"

#include <cmath>

#include "views/canvas/canvas_view.h"
#include "vorl/attribute.h"
#include "vorl/clock.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

void PatcherComponent::mouseMagnify(const juce::MouseEvent &e, float scale)
{
    static symbol *const zoomfactor = gensym("zoomfactor");
    static constexpr double kPinchPauseMs = 1000;
    // A pinch over the canvas reaches here twice: passed up from the component under the fingers, and as
    // a listener of the canvas's mouse. The one passed up counts.
    if (e.eventComponent != this || patcherview_get_locked(patcherView))
        return;
    double now = 0;
    clock_getftime(&now);
    // The first pinch of a view starts from the view's factor too, however soon after start-up it comes.
    const bool fresh = lastMagnifyZoom <= 0 || now - lastMagnifyTime > kPinchPauseMs;
    const double base = fresh ? object_attr_getfloat(patcherView, zoomfactor) : lastMagnifyZoom;
    const double z = scale * base;
    const double r = std::trunc(2 * z);
    const double target = std::abs(2 * z - r) < 0.2 * z ? r / 2 : z;
    const t_pt p = componentPositionToCanvas(e.eventComponent, e.position);
    double point[2] = {p.x, p.y};
    patcherview_zoom_aroundpoint(patcherView, target > 1, point, target);
    lastMagnifyZoom = z;
    lastMagnifyTime = now;
}

}  // namespace vorl::views
