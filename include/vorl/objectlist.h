/* objectlist.h: object lists: the objects a tool works on at once (the selected boxes' objects, a
   patcher, patch cords), in the order given, duplicates allowed. A list owns its array, not the
   objects; it is freed with object_free.
   Implemented by the kernel layer. */
#ifndef VORL_OBJECTLIST_H
#define VORL_OBJECTLIST_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct objectlist {
    object ob;
    long count;
    object **objects;
} objectlist;

/* A list with a copy of the pointers (slots left null when objects is null), or null. */
objectlist *objectlist_new(long count, object **objects);
long objectlist_count(objectlist *x);
/* The first object, or null when the list is empty. */
object *objectlist_getfirst(object *x);

VORL_END_C

#endif
