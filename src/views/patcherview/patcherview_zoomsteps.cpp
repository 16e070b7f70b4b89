// patcherview_zoomsteps.cpp: the zoom steps of a patcher view, and zooming it about a canvas point.
#include "views/patcherview/patcherview_zoomsteps.h"

#include <cmath>

#include "kernel/base/editor_target.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_geometry.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"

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
