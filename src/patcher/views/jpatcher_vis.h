// jpatcher_vis.h: showing a patcher.
#pragma once

#include "patcher/model/jpatcher.h"

// Shows the patcher: makes its first view when it has none and views may be made, and tells its views
// "vis". Without a view class (a patcher run headless) the patcher is counted as shown instead, and the
// boxes made while it was hidden size themselves the first time. The first view, or null when none.
object *jpatcher_vis_imp(_jpatcher *p, long check);
// Messages that need a view wait, as invocations (objects answering "invoke"), until the patcher is first
// shown with a view; the patcher owns them until then.
void jpatcher_addpendingview(_jpatcher *p, object *invocation);
// A box made while its patcher was hidden: its sizing no longer waits; it fits its width and re-lines
// as its dictionary said, and applies its rectangles again. Every box of the patcher, for the second.
void jpatcher_update_box_before_vis(t_jbox *box);
void jpatcher_update_boxes_before_vis(_jpatcher *p);
