/* globalsymbol.h: objects published under a global name and a kind (their class name), which other
   objects may refer to before or after anything is published there: a referrer gets the published
   object, if any, and hears through its "notify" method when one binds ("globalsymbol_binding") or
   unbinds ("globalsymbol_unbinding"). Weak pointers refer to an object without keeping it, and
   deletion watchers tell whether an object has been freed.
   Implemented by the kernel layer. */
#ifndef VORL_GLOBALSYMBOL_H
#define VORL_GLOBALSYMBOL_H

#include "vorl/object.h"

VORL_BEGIN_C

/* The object bound to (name, kind), or null; the referrer is attached to hear of changes. Every
   reference is given back with globalsymbol_dereference. */
void *globalsymbol_reference(object *referrer, const char *name, const char *kind);
void globalsymbol_dereference(object *referrer, const char *name, const char *kind);
/* Binds the object under the name and its class name: 0, or -1 for an empty name or a name taken by
   another kind. */
vorl_err globalsymbol_bind(object *x, const char *name);
void globalsymbol_unbind(object *x, const char *name);
/* The referrers of (name, the object's class name) hear the message and data. */
void globalsymbol_notify(object *x, const char *name, symbol *message, void *data);

/* A weak pointer: lock answers the target with one more reference (give it back with unlock), or
   null once the target was freed; get answers the target without a reference. Free it with
   object_free. */
typedef struct weakptr weakptr;
weakptr *weakptr_new(object *target);
object *weakptr_lock(weakptr *x);
void weakptr_unlock(weakptr *x);
object *weakptr_get(weakptr *x);

/* A watcher of one object (or of none, which counts as freed). Free it with object_free. */
typedef struct objectdeletionwatcher objectdeletionwatcher;
objectdeletionwatcher *objectdeletionwatcher_new(object *x);
long objectdeletionwatcher_wasobjectdeleted(objectdeletionwatcher *x);

VORL_END_C

#endif
