/* quickmap.h: a two-way map between pointer-sized keys (symbols or numbers), with a lookup of the
   nearest second key at or above a number, such as the transport's note-value names and their lengths
   in ticks. Keys are never freed and never sent messages. Freed with object_free.
   Implemented by the kernel layer. */
#ifndef VORL_QUICKMAP_H
#define VORL_QUICKMAP_H

#include "vorl/hashtab.h"

VORL_BEGIN_C

typedef struct _quickmap {
    object ob;
    _hashtab *bykey1; /* first key -> second key */
    _hashtab *bykey2; /* second key -> first key */
} _quickmap;

_quickmap *quickmap_new(void);
/* Stores the pair both ways: the result of the second store. */
long quickmap_add(_quickmap *x, void *key1, void *key2);
/* Removes the pair both ways: the result of the second removal. */
long quickmap_drop(_quickmap *x, void *key1, void *key2);
/* *out is set to 0 first, then to the paired key: 0, or -1 when absent or out is null. */
long quickmap_lookup_key1(_quickmap *x, void *key1, void **key2);
long quickmap_lookup_key2(_quickmap *x, void *key2, void **key1);
/* Read-only tables take no per-slot lock: for a map filled once and then only read. */
void quickmap_readonly(_quickmap *x, long readonly);

VORL_END_C

#endif
