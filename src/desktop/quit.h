// quit.h: the application's quit procedure, which asks every window to close before it ends the main
// loop, and the clearing of windows' dirty marks, so that a following quit asks nothing.
#pragma once

#include "vorl/object.h"

// Quits unless the debugger holds a stopped message or a window refuses to close; a call made while a
// quit is already under way (from a window's save question) returns at once.
void wind_quit();
// Clears the dirty mark of the window's patcher.
void wind_clean(object *window);
// Clears it for every window; always null.
void *wind_allclean();
