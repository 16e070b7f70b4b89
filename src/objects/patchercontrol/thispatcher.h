// thispatcher.h: the "thispatcher" object, which sends the messages it receives to the patcher that
// contains it, on the main thread, with itself as the calling thread's current thispatcher meanwhile.
#pragma once

#include "vorl/outlet.h"

// Registers the class "thispatcher" in "box", once.
void thispatcher_initclass();

// The left (window information) and right (path) outlet of the thispatcher whose message the calling
// thread is handling; null when it handles none.
outlet *thispatcher_getoutlet1();
outlet *thispatcher_getoutlet2();
