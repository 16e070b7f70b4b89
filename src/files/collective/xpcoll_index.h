// xpcoll_index.h: a collective's index of its entries by lookup name, so that a lookup in a collective
// of thousands of entries is a hash probe rather than a walk of the list. The list stays the truth: the
// index is made again whenever the list's length changed or an entry was renamed, and every candidate it
// gives is tested as the list walk would test it. Lookups may come from any thread, so the index has
// its own lock.
#pragma once

#include <cstdint>

struct xpcoll;
struct xpcentry;
struct symbol;

// Makes the collective's empty index.
void xpcoll_index_make(xpcoll *coll);
// The first entry, in list order, of the lookup name that passes the lookup test (type 0: any type).
xpcentry *xpcoll_index_find(xpcoll *coll, symbol *lookupname, uint32_t type);
// The entries' names changed: the index is made again before the next lookup.
void xpcoll_index_invalidate(xpcoll *coll);
void xpcoll_index_free(xpcoll *coll);
