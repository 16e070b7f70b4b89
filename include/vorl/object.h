/* object.h: the objects made from classes (class.h). Every object is one memory block that begins
   with the object header and is made for one class. */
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

typedef struct vorlclass vorlclass;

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
