// patcherview_zoomsteps.h: zooming a patcher view to a factor or one step through its zoom table, about
// a canvas point that stays in place.
#pragma once

#include "vorl/object.h"

namespace vorl::views {

// The percentage one step from current (in percent) reaches through the table (ascending percents):
// up to the end of the range current lies in, or past it when current is that end; down to the entry
// below the range. Below the table's first entry a step up reaches it and a step down stays.
int zoomStepPercent(const int *table, int count, int current, bool in);

}  // namespace vorl::views

// With zoom non-zero, zooms the view to that factor; with zoom 0, one step of the zoom table, in when
// zoomIn is non-zero. point (two canvas doubles, may be null) stays in place. Only in editor targets;
// nothing when the percentage would not change.
void patcherview_zoom_aroundpoint(object *view, long zoomIn, double *point, double zoom);
