/* registry.h: objects registered by name in namespaces, so that others find them by namespace and
   name, by address, or by one symbol "obj:namespace:name", and attach to them (notify.h). Registering
   a name already held by an object of the same class shares that object: both its reference count and
   its registration count rise. These namespaces are tables of objects, apart from the class namespaces
   of class.h though named alike ("box", "nobox").
   Implemented by the kernel layer. */
#ifndef VORL_REGISTRY_H
#define VORL_REGISTRY_H

#include "vorl/hashtab.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* Registers the object under the name in the namespace (null: "nobox"); a null name takes a unique
   one, the empty symbol unregisters. Answers the object now registered under the name: the one given,
   another of the same class that held the name (the one given is then released), a copy (the answer
   to "newcopy" of an object registered under another name), or null: refused (another namespace, a
   name held by another class, whose offered object is released too, or an object being freed, also
   when the holder of the name is the one being freed on another thread: the offered object is then
   released too). */
object *object_register(symbol *name_space, symbol *name, object *x);
/* Drops one registration: -1 while the object stays registered, else 0. */
vorl_err object_unregister(object *x);
/* Registers under the name or, when it is taken, under the first free "base[n]": the name used, or
   null. */
symbol *object_register_unique(symbol *name_space, symbol *name, object *x);

/* The object registered under the name, or null; the name may be a single symbol
   "obj:namespace:name" of the same namespace. _retain adds a reference to the object found. */
object *object_findregistered(symbol *name_space, symbol *name);
object *object_findregistered_retain(symbol *name_space, symbol *name);
struct reg_object *object_findregistered_regob(symbol *name_space, symbol *name);
/* The namespace and name the object is registered under: 0, or -1 when it is not registered (or name
   is null). */
vorl_err object_findregisteredbyptr(symbol **name_space, symbol **name, object *x);
/* The names of a namespace as a new block (free it with sysmem_freeptr): 0, or -1. */
vorl_err object_register_getnames(symbol *name_space, long *count, symbol ***names);
/* Lowers the registration count of a registered object while it is above 1. 0. */
vorl_err object_decrement_registered(object *x);
void object_obex_registered_set(object *x, long flag);
void object_obex_regname_set(object *x, symbol *name_space, symbol *name);

/* A namespace's table of registrations: made when missing (_fromsym) or not (_lookup); null for a null
   or empty namespace. */
_hashtab *reg_object_namespace_fromsym(symbol *name_space);
_hashtab *reg_object_namespace_lookup(symbol *name_space);

/* The single symbol "obj:namespace:name" of a registered name, or of a registered object; null when
   not registered. */
symbol *reg_object_singlesym(symbol *name_space, symbol *name);
symbol *reg_object_singlesymbyptr(object *x);
/* Splits a single symbol of a registered object: 0 with the parts (and the object when obj is given),
   else -1 with the outs null. */
vorl_err reg_object_singlesym_split_resolve(symbol *s, symbol **name_space, symbol **name, object **obj);

/* A fresh unique name, "u" followed by nine digits; names given back by unregistration are used again,
   oldest first, once more than 10000 wait. */
symbol *symbol_unique(void);
/* 1 for a name of that form, else 0. */
long symbol_is_unique(symbol *s);

VORL_END_C

#endif
