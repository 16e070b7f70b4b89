// linklist_internal.h: the list calls that stay inside the system: the class set-up, the other
// constructors, element flags, lookups that answer elements and the common walk.
#pragma once

#include "kernel/containers/linklist_iterating.h"
#include "vorl/atom.h"
#include "vorl/linklist.h"

// Makes the class "linklist"; later calls do nothing. Lists cannot be made before it.
void linklist_initclass();

// locktype 0 makes a mutex, 1 a read-write lock, any other value no lock at all.
_linklist *linklist_new_locktype(long locktype);
// A mutex is made only when readonly is 0.
_linklist *linklist_new_readonly(long readonly);
// The class destructor: clears the list, then frees its lock.
void linklist_free(_linklist *x);

long linklist_objptrflags(_linklist *x, void *item, long flags);
long linklist_getobjptrflags(_linklist *x, void *item);

// Appends unless an element already holds the item.
void linklist_append_unique(_linklist *x, void *item);
// The element holding the item (the cursor's when it does, else the first from the head), or null.
linklistelem *linklist_objptr2nodeptr(_linklist *x, void *item);
// For the slot lists of hash tables: the index of the first entry whose key is key (the entry in
// *out), or -1.
long linklist_findfirst_hashkey(_linklist *x, void **out, void *key);
// Fills at most max atoms with the items as object atoms; as linklist_makearray.
long linklist_makeatomarray(_linklist *x, long max, atom *atoms);
// 1 when cmp(a, b) is nonzero for every pair of neighbours a before b; cmp runs under the lock.
long linklist_issorted(_linklist *x, linklist_cmp_fn cmp);

// The walk of linklist_funall (stop 0) and linklist_funall_break (stop 1).
long linklist_funall_imp(_linklist *x, linklist_item_fn fn, void *arg, long stop);
