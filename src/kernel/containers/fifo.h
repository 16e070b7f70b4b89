// fifo.h: a bounded list of recent items, newest first, such as the inspector's recently used
// attributes. It never frees what it holds.
#pragma once

#include "vorl/atom.h"
#include "vorl/linklist.h"

struct fifo {
    object ob;
    _linklist *items;  // newest at index 0
    int64_t capacity;  // the most items kept after an addition
    int64_t chuck;     // always 1: removals never free an item
};

// Makes the class "fifo" on first use.
fifo *fifo_new(long capacity);
// The class destructor: frees the list, never an item.
void fifo_free(fifo *x);
long fifo_getitemcount(fifo *x);
long fifo_contains(fifo *x, void *item);
// Makes the item the newest. Already newest: nothing changes. When the fifo then holds more than its
// capacity the item just before the oldest is dropped and answered (the oldest stays until it is
// added again); otherwise null.
void *fifo_add_unique(fifo *x, void *item);
void fifo_clear(fifo *x);
// The items as symbol atoms, newest first, in a new block the caller frees with sysmem_freeptr;
// nothing is written for an empty fifo.
void fifo_symbols_toatoms_newestfirst(fifo *x, long *count, atom **atoms);
// Flags for fifo_symbols_fromatoms.
enum { FIFO_FROMATOMS_UNIQUE = 0x2, FIFO_FROMATOMS_FIRST_TO_LAST = 0x4 };
// Adds the atoms' symbols, from the last atom to the first (so that the first ends newest) or, with
// FIFO_FROMATOMS_FIRST_TO_LAST, the other way; through fifo_add_unique with FIFO_FROMATOMS_UNIQUE,
// otherwise without looking for an earlier copy. Answers the item the last addition dropped, or 0.
long fifo_symbols_fromatoms(fifo *x, long count, atom *atoms, long flags);
