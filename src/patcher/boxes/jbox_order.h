// jbox_order.h: the drawing order of a box among the boxes of its patcher. The patcher's box list is
// the order, back to front; background boxes hold its first B places (B counted whenever it is read).
// Each change notifies the patcher "zorder" for the box; a change asked for while the box list is
// being walked is queued to the main thread (low priority) and answers 0.
#pragma once

#include "vorl/jpatcher_api.h"

// To the top of its layer: a background box to the top of the background, any other to the end.
// 0, or -1 when the box is not in its patcher's list.
long jbox_bringtofront(t_jbox *box);
// To the bottom of its layer: a background box to index 0, any other just above the background.
long jbox_sendtoback(t_jbox *box);
// One place to the front or back within the box's layer; "zorder" is notified even when the box
// could not move. 0, or -1 when the box is not in the list.
long jbox_bringforward(t_jbox *box);
long jbox_sendbackward(t_jbox *box);
// 1 when that one-place step is possible, else 0.
long jbox_canmoveforward(t_jbox *box);
long jbox_canmovebackward(t_jbox *box);
// Just after (before) the other box; without one, to the back (front) of the layer. 0 when moved; -1
// for a box of another patcher, a box missing from the list, or the box itself.
long jbox_orderafter(t_jbox *box, t_jbox *other);
long jbox_orderbefore(t_jbox *box, t_jbox *other);
// Just past the next box of the list (before the previous one): 0, or -1 when there is none.
long jbox_orderincrement(t_jbox *box);
long jbox_orderdecrement(t_jbox *box);

namespace vorl::patcher {

// The drawing-order messages above, added to every box class.
void add_box_order_methods(vorlclass *c);

}  // namespace vorl::patcher
