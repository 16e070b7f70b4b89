/* namedvalue.h: array and string values held by named objects: atom arrays registered in the
   namespace "array" and string objects registered in "string", found and read by name. */
#ifndef VORL_NAMEDVALUE_H
#define VORL_NAMEDVALUE_H

#include "vorl/atom.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* The value registered under name as a new block of atoms (*count of them, null when none; free it
   with sysmem_freeptr). An array's object atoms come with a reference each, which the caller gives up
   with freeobject; a string gives one symbol atom of its text. *found is 1 when the name was
   registered: 0, else -1. */
long arrayobj_toatomlist(symbol *name, long *count, atom **atoms, char *found);
long stringobj_toatomlist(symbol *name, long *count, atom **atoms, char *found);
/* The name an atom array or string object is registered under, or null. */
symbol *arrayobj_namefromptr(object *x);
symbol *stringobj_namefromptr(object *x);
/* Registers the object under *name, or under a fresh unique name stored in *name when *name is null
   or empty; answers the object registered. */
object *arrayobj_register(object *x, symbol **name);
object *stringobj_register(object *x, symbol **name);
void arrayobj_unregister(object *x);
void stringobj_unregister(object *x);

VORL_END_C

#endif
