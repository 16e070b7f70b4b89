// hashtab_slots.h: changing a table's slot count, for the layers above that keep a table as an index
// which must stay quick to search as it grows.
#pragma once

#include "vorl/hashtab.h"

// Rehashes into slotcount slots (rule of hashtab_new); the table keeps its identity, every key and
// every value. 0, or -1 with the table unchanged when the new slots cannot be had. A lazily made
// table without slots yet takes the new count alone.
long hashtab_setslotcount(_hashtab *x, long slotcount);
