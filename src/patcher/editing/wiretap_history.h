// wiretap_history.h: the ring of recent atoms a wiretap keeps (class "history" in "nobox"): appended
// atom by atom regardless of message boundaries, the oldest overwritten once the ring is full, read
// back as text oldest first.
#pragma once

#include "vorl/object.h"

struct _history {
    object ob;
    long capacity;  // atoms
    long start;     // the oldest atom once the ring has wrapped
    long count;     // atoms stored
    atom *buffer;   // capacity atoms, owned
};

// Registers the class "history" in "nobox", once.
void history_initclass();
// A ring of that many atoms (2048 for 0 or less); null when the class is not there or memory is short.
_history *history_new(long capacity);
void history_free(_history *x);
void history_append(_history *x, long count, const atom *atoms);
// The stored atoms as text (atom_gettext with flags + 1), oldest first. With *length non-zero and text
// given, the text goes into the caller's buffer of that length, cut to it; else a buffer the caller frees
// with sysmem_freeptr is made for the whole text. *length becomes the text's length. 0, or -1 for bad
// arguments.
long history_totext_count(_history *x, long count, long flags, long *length, char **text);
