/* namedvalue.h: array and string values held by named objects: atom arrays registered in the
   namespace "array" and string objects registered in "string", found, shared, copied and read by
   name.
   Implemented by the kernel layer. */
#ifndef VORL_NAMEDVALUE_H
#define VORL_NAMEDVALUE_H

#include "vorl/atom.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* The value registered under name as a new block of atoms (*count of them, null when none; free it
   with sysmem_freeptr), read while the value is held. An array's strings become the symbols of their
   texts, its nested arrays and dictionaries the reference symbols that name them ("obj:array:<name>",
   registered under a fresh name when they have none) and other objects "<other-object>"; a string
   gives one symbol atom of its text. *found is 1 when the name was registered: 0, else -1. */
long arrayobj_toatomlist(symbol *name, long *count, atom **atoms, char *found);
long stringobj_toatomlist(symbol *name, long *count, atom **atoms, char *found);
/* The name an atom array or string object is registered under, or null. */
symbol *arrayobj_namefromptr(object *x);
symbol *stringobj_namefromptr(object *x);
/* Registers the object under *name, or under a fresh unique name stored in *name when *name is null
   or empty. Answers the object registered: the one given, or the value already holding the name with
   one more reference (the one given is then freed); null when a value of another class holds the name
   (the one given is freed too). */
object *arrayobj_register(object *x, symbol **name);
object *stringobj_register(object *x, symbol **name);
/* Drops one registration: -1 while the object stays registered, else 0. */
vorl_err arrayobj_unregister(object *x);
vorl_err stringobj_unregister(object *x);
/* The value registered under the name with one reference added (give it back with _release), or null
   when nothing, or a value of another class, is registered there. */
object *arrayobj_findregistered_retain(symbol *name);
object *stringobj_findregistered_retain(symbol *name);
/* A deep copy of the value registered under the name (held values cloned), owned by the caller, or
   null. */
object *arrayobj_findregistered_clone(symbol *name);
object *stringobj_findregistered_clone(symbol *name);
/* Drops one reference: at the last the value is unregistered and freed. -1 for a null object. */
vorl_err arrayobj_release(object *x);
vorl_err stringobj_release(object *x);

VORL_END_C

#endif
