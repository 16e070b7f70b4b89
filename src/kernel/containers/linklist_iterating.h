// linklist_iterating.h: whether a walk over a list runs, for code that must not reorder a list in
// the middle of one.
#pragma once

#include "vorl/linklist.h"

// Nonzero while a walk runs; read without the lock.
long linklist_isiterating(_linklist *x);
