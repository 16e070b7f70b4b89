// jbox_redraw.h: redraw requests of boxes. A request only marks the box and sets its patcher's redraw
// queue element, so any number of requests before the element runs cost one pass, which tells the
// views about every marked box. jbox_redraw and jbox_redrawcontents are in vorl/jpatcher_api.h.
#pragma once

#include "patcher/model/jpatcher.h"

// Redraws (whole) every other box of the patcher of the same class; nothing while the patcher is freed.
void jbox_redrawpeers(t_jbox *box);
// When the box is marked for a redraw, clears the mark and notifies its patcher "redraw" (whole), or
// "redrawcontents" when only the contents were asked for.
void jbox_boxnotifyredrawifspooled(t_jbox *box);
// Does so for every box of the patcher.
void jpatcher_redrawpendingnow(_jpatcher *p);
// Clears every box's mark, telling nothing: for the patcher's only view, whose box views were just made
// and paint whole at their first paint, which covers every redraw asked for before.
void jpatcher_forgetpendingredraws(_jpatcher *p);
// The function of the patcher's redraw queue element.
void jpatcher_redrawqfn(_jpatcher *p);
// The frame painting values of the box from its patcher's box metrics.
void jbox_getdrawparams(t_jbox *box, object *view, t_jboxdrawparams *params);
