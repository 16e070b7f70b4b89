// patcherview_tempwindows.h: the temporary windows that follow a patcher view's activation; the view
// keeps the list, made on the first window added, but not the windows in it.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// "addtempwindow": appends the window object to the view's list.
void patcherview_addtempwindow(_patcherview *x, object *window);
// "removetempwindow": takes the window object out of the list.
void patcherview_removetempwindow(_patcherview *x, object *window);
// "processactive": every temporary window is sent "vis" (active) or "invis" with the view.
void patcherview_processactive(_patcherview *x, long active);
// Frees the list, not its windows.
void patcherview_freetempwindows(_patcherview *x);

}  // namespace vorl::views
