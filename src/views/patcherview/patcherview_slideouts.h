// patcherview_slideouts.h: closing the patcher browser that slid out beside a view's toolbar. A drag
// becoming active over the view shrinks it out of the way; the view being locked, or going inactive
// while the application stays in front, frees it. A browser docked in the window's browser bar stays.
#pragma once

#include "vorl/object.h"

extern "C" {

// The slide-out browser serving the view gets "shrink" when bit 0 of flags is set, else it is freed.
// Nothing while Shift is held, for a docked browser, when the view has none, or (freeing) while the
// keyboard focus is in the browser's own window ("hasfocus").
void patcherview_hideslideouts(object *view, long flags);

}  // extern "C"
