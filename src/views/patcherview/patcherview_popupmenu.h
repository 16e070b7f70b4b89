// patcherview_popupmenu.h: a menu that an object pops up over a patcher view, whose choice goes to the
// view's window.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/menu.h"

namespace vorl::views {

// "popupmenu": pops the menu up at the screen point for the window holding the view (the holder's
// "getwind"), or for the view itself when it has no holder; nothing for a holder without a window.
void patcherview_popupmenu(_patcherview *x, t_jmenu *menu, long screenX, long screenY);

}  // namespace vorl::views
