// loadbang_queue.h: the load-bang chain's calls beyond the exported ones (vorl/loadbang.h): removing a
// patcher, emptying the chain without banging, the outermost-load bang and the inhibition switch.
#pragma once

#include "vorl/loadbang.h"

// Removes the patcher from the chain; nothing when it is not in it.
void loadbang_deleteobject(object *patcher);
// Empties the chain without banging; nothing while the chain is being emptied.
void loadbang_clearqueue();
// The load bang of an outermost load (patcher may be null): with Command and Shift held (and the
// inhibition not switched off) "loadbang" objects stay silent for this one pass and the patcher shows
// why. The chain is left as it is.
void loadbang_patcher(object *patcher);
long noloadbangdisable_get();
