// patcherview_notify.h: what a patcher view hears from the objects it is attached to: its patcher
// going, the edit transactions of its patcher's controller, changes of its own selection and the
// console's marks for its tool bar.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// "notify": the view goes with its patcher; any other sender that goes is let go; transactions,
// selection changes and changed console marks ask for a refresh of the tool bars and menus.
vorl_err patcherview_notify(_patcherview *x, symbol *sendername, symbol *message, void *sender, void *data);

}  // namespace vorl::views
