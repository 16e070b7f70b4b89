// patcherview_services.h: the view messages that drive its patcher component's services: the scroll
// offset, the veils, the palette target, fading a kept tinge, and the patcher's mapping mode.
#pragma once

#include "views/canvas/canvas_view.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

struct _patcherview;

extern "C" {

// "updateoffset" (x, y): the canvas point (-x, -y) shows at the top-left.
void patcherview_updateoffset(_patcherview *x, double ox, double oy);
// "disableui" (flag): shows or hides the veil that disables the view; 0.
long patcherview_disableui(_patcherview *x, long disable);
// "devicestate" (kind, state): kind 2 shows or hides the veil that freezes the view.
void patcherview_devicestate(_patcherview *x, long kind, long state);
// "showtarget" (on, x, y): the palette target at the canvas point, or none.
void patcherview_showtarget(_patcherview *x, long on, long px, long py);
// "fadetinge" (kept tinge, ms): fades the tinge out, or removes it at once for ms below 0.
void patcherview_fadetinge(_patcherview *x, void *tinge, long ms);

}  // extern "C"

namespace vorl::views {

void declare_patcherview_service_messages(vorlclass *c);

}  // namespace vorl::views
