/* obex.h: the object extension store: per-object values by symbol key, kept beside the object's own
   fields. Five keys are answered from fast slots without hashing: "#P" (the patcher holding the
   object), "#B" (its box), "#S" (its scheduler), "attributes" (its own attribute table) and "time".
   The store also holds the object's reference count. Every call accepts a null or invalid object and
   then answers -1 (or null) without storing anything.
   Implemented by the kernel layer. */
#ifndef VORL_OBEX_H
#define VORL_OBEX_H

#include "vorl/atom.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* The store itself: null when the object has none (yet), or cannot have one (a class with the small
   header and no store offset). _enforce makes it when missing. */
_hashtab *object_obex_get(void *x);
_hashtab *object_obex_enforce(void *x);
/* Puts a store in place: 0, or -1 for a null object or one that cannot have a store. */
vorl_err object_obex_set(void *x, _hashtab *obex);
/* Puts a store into the object's first inlet, making an "obex_container" inlet when it has none: 0,
   or -1 when the first inlet holds another store already (reported). */
vorl_err object_obex_set_sneaky(void *x, _hashtab *obex);
/* An inlet-shaped holder for the store of an object that has no inlet of its own. */
object *obex_container_new(object *owner);

/* Lookups set *value to 0 first: 0 when found (a fast key always is), -1 when not or when value is
   null. */
vorl_err object_obex_lookup(void *x, symbol *key, object **value);
vorl_err object_obex_lookuplong(void *x, symbol *key, long *value);
vorl_err object_obex_lookupsym(void *x, symbol *key, symbol **value);
/* Stores under the key, making the store when missing; flags as for hash-table entries (0 the store
   frees an object value, 1 or 2 never, 4 frees a memory block). The long and symbol forms store with
   flags 2. */
vorl_err object_obex_store(void *x, symbol *key, object *value);
vorl_err object_obex_storeflags(void *x, symbol *key, object *value, long flags);
vorl_err object_obex_storelong(void *x, symbol *key, long value);
vorl_err object_obex_storesym(void *x, symbol *key, symbol *value);
/* Removes the key without freeing its value; fast slots keep their values. */
vorl_err object_obex_chuck(void *x, symbol *key);
/* Sends the message out of the object's "dumpout" outlet, when it has one. */
void object_obex_dumpout(void *x, symbol *s, long ac, atom *av);
/* Attributes copied onto every later method of the object, by group name (see class_sticky). */
vorl_err object_sticky(void *x, symbol *sticky_name, symbol *attr_name, object *attr);
/* A null key or "all" removes the whole group. */
vorl_err object_sticky_clear(void *x, symbol *sticky_name, symbol *attr_name);
/* Obsolete: warns and does nothing. */
void object_obex_quickref(void *x, long *numitems, symbol **items);
/* Does nothing: the store goes with its object. */
void object_obex_free(void *x);

/* Reference counting: retain raises the count (0, or -1 when the object cannot have a store or is
   being freed); release lowers it through object_free, which frees the object at 0. */
vorl_err object_retain(object *x);
vorl_err object_release(object *x);

/* The object's recursive attribute mutex, made on first use. */
vorl_err object_attr_lock(void *x);
vorl_err object_attr_unlock(void *x);

/* A mutex in an object: flags 2 recursive, 1 error-checking, otherwise normal. */
object *mutex_object_new(long flags);
void mutex_object_free(object *x);

/* Makes an object's store and the tables in it read-only, for a walk over a hash table's entries. */
long obex_recursive_readonly_cb(_hashtab_entry *entry, void *arg);

/* Fetches the functions of the video extension from the object bound to "pallox": 1 once all were
   found (and from then on), else 0, trying again on the next call. */
long obex_plq_init(void);
/* The video extension's object registered under the name, through its own function; null without the
   extension or when nothing is registered there. */
object *plq_object_findregistered(symbol *name);

/* The end of the extension layer at quit. */
void obex_shutdown(void);

VORL_END_C

#endif
