// linklist_build.h: what a builder of lists that no other thread can reach yet (a reader making a
// tree whose nodes it links into the shared document only once they are whole) needs of the kernel
// beyond the exported calls: a list whose mutex waits for its first locked use, and an append that
// takes no lock.
#pragma once

#include "vorl/linklist.h"

// A list as linklist_new makes it, except that its mutex is made by the first operation that locks it.
_linklist *linklist_new_deferredlock();
// As linklist_append, without taking the lock: only for a list no other thread can reach yet and no
// walk runs on. Whatever makes it reachable later (a lock, a message to another thread) publishes it.
long linklist_append_unshared(_linklist *x, void *item);
