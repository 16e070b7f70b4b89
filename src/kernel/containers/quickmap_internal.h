// quickmap_internal.h: the quick map's class and its approximate lookup, which stay inside the system.
#pragma once

#include "vorl/quickmap.h"

// Makes and registers the class "quickmap" in "nobox", during the kernel's initialisation.
void quickmap_initclass();
// The class destructor: frees both tables, never a key.
void quickmap_free(_quickmap *x);

// *found = key2. An exact match answers 0 with its first key in *key1. Otherwise the smallest second
// key above key2 (compared as signed numbers) is found, when there is one and key2 is not below -1:
// *found becomes it and, with key1 given, *key1 its first key and the answer 0. Without key1 the
// answer is -1 even when *found was set; -1 also when nothing is found.
long quickmap_lookup_key2_approximate(_quickmap *x, void *key2, void **key1, void **found);

// The ordering and the walk step of the approximate lookup, over hash-table entries.
long quickmap_compare_keys_numeric(void *a, void *b);
struct quickmap_search {
    int64_t target;
    int64_t previous;
    int64_t result;
};
long quickmap_find_p2(void *entry, void *search);
