/* object.h: classes, their method lists, and the objects made from them. Every object is one memory
   block that begins with the object header and is made for one class. */
#ifndef VORL_OBJECT_H
#define VORL_OBJECT_H

#include "vorl/atom.h"
#include "vorl/base.h"

VORL_BEGIN_C

/* A method: called with the object first; what follows depends on the method's argument types. */
typedef void *(*method)(void *, ...);

/* One entry of a method list: selector, function and up to eight argument type codes ended by 0. */
typedef struct messlist {
    symbol *sym;
    method fn;
    char type[8];
} messlist;

/* The object header. Classes with the small-header flag have only the first two words. */
#define OBJECT_MAGIC 0x68CEBD9B
struct object {
    messlist *method_ptr; /* entry 1 of the class's method list; the class is in the entry before it */
    int64_t magic;        /* OBJECT_MAGIC while the object is valid, 0 once freed */
    void *inlets;         /* the inlet chain */
    void *outlets;        /* the outlet chain */
};

struct _hashtab;

/* Class flags. */
enum {
    CLASS_FLAG_BOX = 0x1,
    CLASS_FLAG_NEWDICTIONARY = 0x4,
    CLASS_FLAG_FROZEN_METHODS = 0x8,
    CLASS_FLAG_UI = 0x10,
    CLASS_FLAG_ALIAS = 0x20,
    CLASS_FLAG_MULTITOUCH = 0x40,
    CLASS_FLAG_STDARGS_ALL = 0x80,
    CLASS_FLAG_DONT_ZERO = 0x100,
    CLASS_FLAG_NOATTRIBUTES = 0x10000,
    CLASS_FLAG_PARAMETER = 0x40000,
    CLASS_FLAG_OBJECT_METHODS = 0x100000,
    CLASS_FLAG_HAS_PROXIES = 0x400000,
    CLASS_FLAG_BY_REFERENCE = 0x10000000
};

/* A class: how to make, message and free instances of one kind of object. */
typedef struct vorlclass {
    symbol *name;
    void *reserved_list;
    method free_fn;
    int64_t instance_size;
    int8_t small_header;
    int8_t no_inlet;
    symbol *file_name;
    messlist *ctor_entry;
    method menu_fn;
    uint64_t flags;
    int64_t method_count; /* entries of method_list, the two fixed ones and the terminator included */
    messlist *method_list;
    struct _hashtab *attributes;
    struct _hashtab *extra;
    int64_t obex_offset;
    struct _hashtab *method_table;
    method attr_getter_cache[3];
    struct vorlclass *superclass;
} vorlclass;

/* Makes a class; the constructor's argument types follow `type`, ended by 0. */
vorlclass *class_new(const char *name, method new_fn, method free_fn, long size, method menu_fn, int type, ...);
/* Adds or replaces a method; its argument types follow the selector, ended by 0. */
vorl_err class_addmethod(vorlclass *c, method fn, const char *selector, ...);
vorl_err class_free(vorlclass *c);
symbol *class_nameget(vorlclass *c);
void class_obexoffset_set(vorlclass *c, long offset);
long class_obexoffset_get(vorlclass *c);
/* The function of methods that do nothing; answers 0. */
long method_false(void *x);

/* A new instance of the class, or null. */
void *object_alloc(vorlclass *c);
/* Frees an object: 0, or -2 for a null object or one without a method list. */
vorl_err object_free(void *x);
void freeobject(object *x);
/* The object's class name; the empty symbol for null or for a bad object. */
symbol *object_classname(void *x);
/* The object's class (no check that the object is valid). */
vorlclass *object_class(void *x);

VORL_END_C

#endif
