/* table.h: tables of integers, as the older "table" files describe them (the word "table" followed
   by the values).
   Implemented by the objects layer. */
#ifndef VORL_TABLE_H
#define VORL_TABLE_H

#include "vorl/object.h"

VORL_BEGIN_C

/* A table object holding the count 64-bit integers of the handle, which it takes (it frees it with
   itself); null, with the handle freed, when the object cannot be made. */
object *tabfromhandle(char **h, long count);

/* The elements (a handle of 64-bit integers) and count of the "tabledata" object bound to the name:
   0, or -1 with nothing filled when no such object is bound there. */
vorl_err table_get(symbol *name, int64_t ***handle, long *size);
/* Tells the "tabledata" object bound to the name that its elements changed: 0, or -1 without one. */
vorl_err table_dirty(symbol *name);

VORL_END_C

#endif
