/* class.h: classes: how to make, message and free instances of one kind of object. A class holds its
   method list, whose first entry holds the class itself and whose second is "classname", so that an
   object pointing at the second entry finds its class in the first. */
#ifndef VORL_CLASS_H
#define VORL_CLASS_H

#include "vorl/object.h"

VORL_BEGIN_C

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
struct vorlclass {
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
};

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
/* The function of methods that only say yes; answers 1. */
long method_true(void *x);

VORL_END_C

#endif
