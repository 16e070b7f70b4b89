// jbox_ioplacement.h: where a box's inlets and outlets sit along its edges, which is where cords end.
#pragma once

#include "vorl/jpatcher_api.h"

// The rectangle of inlet or outlet `index` relative to the box (and the further iolet-drawing value
// when asked): 0, or -1 for a missing box, a missing rect or an index at or beyond the count.
long jbox_ioplacement(t_jbox *box, long ignored, long index, t_rect *rect, double *extra, long is_outlet);
