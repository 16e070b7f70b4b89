// jpatcher_vis.h: showing a patcher.
#pragma once

#include "patcher/jpatcher.h"

// Shows the patcher: makes its first view when it has none and views may be made, and counts the
// patcher as shown. The first view, or null when no view class is there (a patcher run headless).
object *jpatcher_vis_imp(_jpatcher *p, long check);
