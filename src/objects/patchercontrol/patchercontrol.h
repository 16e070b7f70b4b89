// patchercontrol.h: the objects that act on patchers. "pcontrol" opens, closes and enables the
// subpatchers connected to its outlet and loads patcher files by name, always later on the main
// thread; "thispatcher" sends the messages it receives to the patcher that contains it, on the main
// thread, with itself as the calling thread's current thispatcher meanwhile.
#pragma once

#include "vorl/outlet.h"

// Each registers its class in "box", once.
void pcontrol_initclass();
void thispatcher_initclass();

// The left (window information) and right (path) outlet of the thispatcher whose message the calling
// thread is handling; null when it handles none.
outlet *thispatcher_getoutlet1();
outlet *thispatcher_getoutlet2();
