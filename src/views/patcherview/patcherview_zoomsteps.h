// patcherview_zoomsteps.h: zooming a patcher view to a factor or one step through its zoom table, about
// a canvas point that stays in place.
#pragma once

#include "views/canvas/canvas_view.h"
#include "vorl/object.h"

namespace vorl::views {

// The percentage one step from current (in percent) reaches through the table (ascending percents):
// up to the end of the range current lies in, or past it when current is that end; down to the entry
// below the range. Below the table's first entry a step up reaches it and a step down stays.
int zoomStepPercent(const int *table, int count, int current, bool in);

}  // namespace vorl::views
