/* table.h: tables of integers, as the older "table" files describe them (the word "table" followed
   by the values). */
#ifndef VORL_TABLE_H
#define VORL_TABLE_H

#include "vorl/object.h"

VORL_BEGIN_C

/* A table object holding the count 64-bit integers of the handle, which it takes (it frees it with
   itself); null, with the handle freed, when the object cannot be made. */
object *tabfromhandle(char **h, long count);

VORL_END_C

#endif
