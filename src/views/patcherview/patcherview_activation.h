// patcherview_activation.h: a patcher view becoming the active one of its window or ceasing to be, and
// the questions about what it shows.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// "activate": the view becomes its holder's command target, its clients hear "active" change, and the
// patcher's "active" objects are told, unless that is skipped once or the view is going; nothing when
// the view already is as asked.
void patcherview_activate(_patcherview *x, long active);
// "moveifoffdisplay": passed on to the holder.
void patcherview_moveifoffdisplay(_patcherview *x);
// "isboxshowing": 1 when the box's view (or what it contains) shows on the screen.
long patcherview_isboxshowing(_patcherview *x, object *box);
// "showtab": shows the window and the tab of this view; -1 without holder or tabs.
long patcherview_showtab(_patcherview *x);

}  // namespace vorl::views
