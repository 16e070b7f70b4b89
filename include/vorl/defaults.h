/* defaults.h: object defaults. A class attribute declared with "defaultname" (instead of "default")
   becomes a named default that users change for all patchers at once: an attribute "<class>_<attribute>"
   of the global defaults object (class "defaults", bound to "defs"). When a default changes, every
   object of the class whose attribute still holds the old default takes the new one; values set by hand
   to something else stay. A patcher (or any object) may keep its own defaults object under "defaults" in
   its extension, which overrides the global one for the objects inside it. Skins (".vorldefaults" files
   in a "default-settings" folder) keep sets of defaults. Beside them, a small store of values per patcher
   by key. Main thread.
   Implemented by the prefs layer. */
#ifndef VORL_DEFAULTS_H
#define VORL_DEFAULTS_H

#include "vorl/atom.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* One change of a default, handed with "defaultvaluechanged" and kept per attribute in a transaction. */
typedef struct _defaults_change {
    object *defaults;  /* the defaults object whose default changed */
    long oldcount;
    atom *oldvalues;   /* the default before the change */
    symbol *attrname;  /* the class attribute's name */
    symbol *classname;
    long newcount;
    atom *newvalues;
    symbol *defaultname; /* "<class>_<attribute>" */
} t_defaults_change;

/* The global defaults object, made (with its class) on the first call. */
object *defaults_getinstance(void);
/* The start-up step: makes the global defaults object. */
void defaults_startup(void);
/* The shut-down step: writes nothing (changed defaults are kept only in skins). */
void defaults_shutdown(void);
/* A new defaults object of its own (not bound to "defs"), or null. */
object *defaults_new(void);

/* Registers the named default of the class attribute (one with "defaultname" and no "default"); a class
   registered again updates its label, style and category. An attribute with a non-zero "nodefaultname"
   has none. */
void defaults_register(vorlclass *c, object *attr);
/* defaults_register for every such attribute of the class. */
void defaults_registerclass(vorlclass *c);
/* Adds the default attribute to the defaults object under the class: 0, -2 for null arguments. */
long defaults_class_addattr(object *defaults, symbol *classname, object *attr);
/* The default attribute of (class, attribute) in the defaults object, or null. */
object *defaults_class_attr_get(object *defaults, symbol *classname, symbol *attrname);

/* The accessors of every default attribute: its value, and a change (notified, or recorded in an open
   transaction, then stored). */
long defaults_attr_get(object *defaults, object *attr, long *ac, atom **av);
long defaults_attr_set(object *defaults, object *attr, long ac, atom *av);

/* The default that applies to the object's attribute: its own defaults object's, else its patcher's,
   else the global one's: 0 with the value (*allocated 1: the caller frees *av), -1 without a default. */
long defaults_attr_getvalueof(object *x, symbol *attrname, long *ac, atom **av, char *allocated);
/* 1 when the object's value of the attribute equals the applicable default (same count, each atom
   equal), else 0 (also without a default). */
long defaults_comparevalue(object *x, symbol *attrname);
/* Applies one change to the object: a value still equal to the old default takes the new one (a
   dynamic-colour attribute re-applies its colour instead). */
void defaults_setdefaultvalue(object *x, t_defaults_change *change);

/* Batches: within a transaction changes are only recorded (per attribute the first old and the latest
   new value); its end notifies "defaultupdatetransaction", and each listener applies the record to its
   objects with defaults_update_transaction_object_apply. Transactions do not nest. Null is ignored. */
void defaults_update_transaction_begin(object *defaults);
void defaults_update_transaction_end(object *defaults);
void defaults_update_transaction_object_apply(object *defaults, object *x);

/* Gives the object its own defaults object, kept in its extension under "defaults" (a patcher listens to
   it): 0, -1 for an object without an extension. */
long defaults_setowndefaults(object *x, object *defaults);

/* A patcher follows the global defaults from when it is made until it is freed; it hands the defaults'
   notifications to defaults_patcher_notify. */
void defaults_attachpatcher(object *patcher);
void defaults_detachpatcher(object *patcher);
void defaults_patcher_notify(object *patcher, symbol *message, void *sender, void *data);

/* Values per patcher by key. The store keeps a copy (replacing an earlier one); reading copies the values
   into the caller's array, which has room for the stored count, walking from the patcher up through its
   "parentpatcher" to the values stored under the patcher -1: 0 with *ac, or -1. Removing answers 0, or -1
   without a table, key or entry. */
long patcher_setdefault(object *patcher, symbol *key, long ac, atom *av);
long patcher_getdefault(object *patcher, symbol *key, long *ac, atom *av);
long patcher_removedefault(object *patcher, symbol *key);

VORL_END_C

#endif
