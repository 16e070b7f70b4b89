/* nametab.h: the name table: which file defines which object class, and completion of typed object
   names against it.
   Implemented by the kernel layer. */
#ifndef VORL_NAMETAB_H
#define VORL_NAMETAB_H

#include "vorl/object.h"

VORL_BEGIN_C

/* Copies the file that defines object (at most 511 characters) into the 512-byte buffer: 1. Without an
   entry the object name itself is copied: 0. A null buffer or object: 0. */
int nametab_filename(char *buffer, symbol *name);
/* The object names matching text, in the table's order: mode 1 those beginning with it, mode 0 those
   containing it, any other mode those containing it but not beginning with it. *matches becomes a
   new block (free it with sysmem_freeptr), or null with a count of 0. A text shorter than two
   characters, or an empty table, leaves both outputs as they were. */
void nametab_getmatches(const char *text, long *count, symbol ***matches, long mode);
/* Adds name to the front of the alias list of the class being installed; answers the previous head
   (null when the list was empty or nothing is being installed). */
void *alias(const char *name);
/* 1 when the object is an object box (class "newobj"); 0 for null and for an invalid object, which is
   reported. */
int isnewex(object *x);

VORL_END_C

#endif
