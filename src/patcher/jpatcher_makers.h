// jpatcher_makers.h: making patch cords from code: between two boxes of a patcher, optionally coloured
// from the box palette or hidden. A second cord with the same ends is never made.
#pragma once

#include "patcher/jpatcher.h"

// The new cord (class "jpatchline" in "nobox") from outlet to inlet, remembered as the patcher's last
// cord; null for a missing box, when a cord with the same ends exists, or when the cord refuses the ends.
object *jpatcher_doconnectobj(_jpatcher *p, t_jbox *source, long outlet, t_jbox *destination, long inlet);
// The same; a non-zero colour index n gives the cord palette entry n (1 is the first), a non-zero hidden
// flag hides it (both taken as 16-bit values). 0, or -1 when no cord was made.
long jpatcher_connectobj(_jpatcher *p, t_jbox *source, long outlet, t_jbox *destination, long inlet, long ignored,
                         long colour, long hidden);
