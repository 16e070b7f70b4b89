/* objectlist.h: object lists: the objects a tool works on at once (the selected boxes' objects, a
   patcher, patch cords), in the order given, duplicates allowed. A list owns its array, not the
   objects; it is freed with object_free. The inspector and the format palette ask a list which
   attributes its objects share and change one of them on all objects in one undoable step.
   Implemented by the kernel layer. (The record, objectlist_new, _count and _getfirst; the operations
   after them by the prefs layer.) */
#ifndef VORL_OBJECTLIST_H
#define VORL_OBJECTLIST_H

#include "vorl/object.h"

VORL_BEGIN_C

struct _dictionary;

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

/* With flag set each atom's integer is taken as an object pointer, otherwise each atom's object. */
objectlist *objectlist_new_fromatoms(long count, atom *atoms, long flag);
/* The objects of the boxes of a list of boxes. */
objectlist *objectlist_fromboxobjectlist(objectlist *boxes);
/* The objects as object atoms: into the caller's array when *count and *atoms are given (at most
   *count of them), else into a new block the caller frees. 0, or -1 for a null list. */
long objectlist_toatoms(objectlist *x, long *count, atom **atoms);
/* 1 when both hold the same objects in the same order. */
long objectlist_same(objectlist *a, objectlist *b);
long objectlist_atom_sameobjects(objectlist *x, long count, atom *atoms);
long objectlist_contains(objectlist *x, object *o);
/* 1 when the counts agree and every object given is in the list, in any order; a null list matches
   only count 0. */
long objectlist_matchlist(objectlist *x, long count, object **objects);
long objectlist_matchatomlist(objectlist *x, long count, atom *atoms);
/* 1 when every object has the first one's class name (0 when empty); that name, or null. */
long objectlist_sameclass(objectlist *x);
symbol *objectlist_classname(objectlist *x);
/* Removes the object's last occurrence; nothing when it is absent. */
void objectlist_remove(objectlist *x, object *o);

/* Attribute names in new blocks the caller frees (no block and count 0 when there are none). An
   attribute counts on an object when it has it and it is inspectable (object_attr_inspectable). */
long objectlist_getcommonboxattributes(objectlist *x, long *count, symbol ***names);
long objectlist_getcommonobjattributes(objectlist *x, long *count, symbol ***names);
long objectlist_getallboxattributes(objectlist *x, long *count, symbol ***names);
object *objectlist_firstwithattr(objectlist *x, symbol *name);
object *objectlist_firstwithstyleattr(objectlist *x, symbol *name);
object *objectlist_firstwithmappedstyleattr(objectlist *x, symbol *name, symbol **mapped);
/* A new list of the objects on which the attribute is present (with their style-mapped name), or null;
   also stored in *result when given. */
objectlist *objectlist_allwithattr(objectlist *x, symbol *name, objectlist **result);
objectlist *objectlist_allwithmappedattr(objectlist *x, symbol *name, objectlist **result);
long objectlist_anyhasattr(objectlist *x, symbol *name);
long objectlist_allhavestyle(objectlist *x);
long objectlist_anyhasstyle(objectlist *x);

/* Changes on all objects. setattr is one undoable change through the controller (a single dictionary
   value through the controller's dictionary form); setmappedattr one change per object on its mapped
   name; setinherited sets each mapped attribute again to its own value with the inheritance flag.
   0, or -1 for bad arguments. */
long objectlist_setattr(objectlist *x, symbol *name, object *controller, long count, atom *values);
long objectlist_setmappedattr(objectlist *x, symbol *name, object *controller, long count, atom *values);
long objectlist_setinherited(objectlist *x, symbol *name, object *controller, long flag);
/* Each object in turn inside an event context of its top-level patcher: a patcher through its own
   controller, anything else directly. */
long objectlist_attr_setvalueof(objectlist *x, symbol *name, long count, atom *values);
/* Adds an instance attribute (marked "instanceattr" 1) of that name and type to each object, set to the
   values: the attribute made for the first object, or null. */
object *objectlist_addattr(objectlist *x, symbol *name, symbol *type, long flags, long count, atom *values);
void objectlist_deleteattr(objectlist *x, symbol *name);
void objectlist_attach(objectlist *x, object *client);
void objectlist_detach(objectlist *x, object *client);
void objectlist_notify(objectlist *x, symbol *message, void *data);
void objectlist_redraw(objectlist *x);

/* Pastes one attribute of an attribute clipboard record's "attributes" dictionary into every object,
   as one undoable step when the objects are boxes of a patcher with a controller. */
void objectlist_apply(objectlist *x, symbol *name, struct _dictionary *attributes);

VORL_END_C

#endif
