// patcherview_zoomsteps.cpp: the zoom steps of a patcher view and the pinch that zooms it continuously.
// A pinch computes its factor from the last pinch's unsnapped one while the fingers keep going (a
// second's pause starts again from the view's), and lands exactly on a multiple of 50 % when it comes
// just above one.
#include "views/patcherview/patcherview_zoomsteps.h"

#include <cmath>

#include "kernel/base/editor_target.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_geometry.h"
#include "vorl/attribute.h"
#include "vorl/clock.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

int zoomStepPercent(const int *table, int count, int current, bool in)
{
    if (count < 2)
        return current;
    if (current < table[0])
        return in ? table[0] : current;
    // Range i runs from above table[i] (from table[0] itself for the first) up to table[i + 1]; the last
    // range has no end.
    int i = 0;
    while (i < count - 2 && current > table[i + 1])
        ++i;
    if (!in)
        return table[i];
    if (i == count - 2 || current < table[i + 1])
        return table[i + 1];
    return table[i + 2];
}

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

void patcherview_zoom_aroundpoint(object *view, long zoomIn, double *point, double zoom)
{
    if (!editor_test_target() || !view)
        return;
    vorl::views::PatcherComponent *pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    if (!pc)
        return;
    const int current = static_cast<int>(std::lround(pc->getZoomController()->getZoomFactor() * 100));
    int target = 0;
    if (zoom != 0) {
        target = static_cast<int>(std::lround(zoom * 100));
    } else {
        int count = 0;
        int *table = nullptr;
        vorl::views::patcherview_get_zoomtable(view, &count, &table);
        target = vorl::views::zoomStepPercent(table, count, current, zoomIn != 0);
    }
    if (target == current)
        return;
    if (point)
        pc->ZoomTo(target / 100.0, t_pt{point[0], point[1]});
    else
        pc->ZoomTo(target / 100.0);
}
