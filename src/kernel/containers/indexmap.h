// indexmap.h: a numbered sequence of data pointers with the reverse map from data to position, such as
// the rows of a data view: position to data in constant time, data to position in constant time on
// average, at the cost of renumbering after an insertion or deletion. Changes are serialised by the
// map's mutex; the three readers take no lock and must not run during a change on another thread.
#pragma once

#include "vorl/hashtab.h"
#include "vorl/systhread.h"

struct indexmap_entry {
    int64_t index;  // the entry's position in entries
    void *data;
    int64_t mark;   // 1 while indexmap_delete_multi collects the entries to remove
};

struct indexmap {
    object ob;
    _hashtab *bydata;          // data -> its entry
    indexmap_entry **entries;  // in index order
    int64_t allocated;         // entry pointers the block holds
    int64_t count;
    systhread_mutex mutex;
};

// Makes the class "indexmap" (registered in no namespace), at the patcher interface's start-up.
void indexmap_initclass();
indexmap *indexmap_new();
// The class destructor: frees the entries, never the data.
void indexmap_free(indexmap *x);
// The hash-table walk that empties the map: frees the entry held as the value and nulls it.
long indexmap_freeindexpointers(void *hashtab_entry, void *unused);
void indexmap_clear(indexmap *x);
void indexmap_append(indexmap *x, void *data);
// index from 0 to the count; the entries from there on move up by one.
void indexmap_insert(indexmap *x, long index, void *data);
// 0, or -1 when the data is not in the map.
long indexmap_delete(indexmap *x, void *data);
// Removes those of the n data pointers that are in the map; answers null.
void *indexmap_delete_multi(indexmap *x, long n, void **datas);
// Null for an index out of range.
void *indexmap_datafromindex(indexmap *x, long index);
// 0 with the position in *index, or -1.
long indexmap_indexfromdata(indexmap *x, void *data, long *index);
long indexmap_getsize(indexmap *x);
// Orders the data by cmp(data, data) (stable for a cmp that answers nonzero on equal data).
void indexmap_sort(indexmap *x, linklist_cmp_fn cmp);
