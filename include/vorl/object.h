/* object.h: the objects made from classes (class.h). Every object is one memory block that begins
   with the object header and is made for one class.
   Implemented by the kernel layer. */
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

/* Making objects. */

/* A new instance of the class (of the pending subclass while a superclass constructor runs for one),
   zeroed after the header unless the class says not to; null for a null class, a size smaller than
   the header, or when memory cannot be had. */
void *object_alloc(vorlclass *c);
/* An object of the class registered under name in the namespace (null: "nobox"), loaded when it is
   missing and may be: what its constructor answers, or null. object_new passes its first eight
   variadic values to the constructor as they are. */
void *object_new(symbol *name_space, symbol *name, ...);
void *object_new_imp(symbol *name_space, symbol *name, void *a1, void *a2, void *a3, void *a4, void *a5, void *a6,
                     void *a7, void *a8);
/* The same with atoms, checked and converted against the constructor's argument types; bad or
   missing arguments are not posted but recorded on the constructor object, extra ones are warned on
   the new object. */
object *object_new_typed_flags(symbol *name_space, symbol *name, long ac, atom *av, long flags);
object *object_new_typed(symbol *name_space, symbol *name, long ac, atom *av);
/* The dictionary object in the first atom, or null. */
object *object_dictionaryarg(long ac, atom *av);
/* What the object answers to "object_clone". */
void *object_clone(object *x);
/* A new instance holding a copy of the object's bytes, with chains and extension store of its own and
   clones of the object's own attributes; null for a null or bad object or when memory runs out. */
void *object_clone_generic(object *x);
/* 1 when the class has an "object_clone" method that is not method_false, else 0 (also for null). */
long class_clonable(vorlclass *c);
/* The same for the object's class; 0 for null or a bad object (reported). */
long object_clonable(object *x);
/* Adds to clone a clone of the entry's attribute (the attribute's answer to "object_clone"): 0, or -1
   for a null entry or value. */
struct _hashtab_entry;
long object_clone_attr_fun(struct _hashtab_entry *entry, void *clone);

/* References: a small object standing in for another. Messages it does not know itself go to the
   referred object; the referred object is not owned, so freeing the reference leaves it alone, and a
   clone of the reference refers to the same object. */
object *object_reference_new(object *referred);
void object_reference_free(object *x);
/* The referred object (the reference's "decorator" method). */
object *object_reference_decorator(object *x);

/* Freeing. Every object is freed through freeobject: its class's free function, then those of its
   superclasses nearest first, then what the kernel attached to it. A null or already freed object is
   reported and left alone. */
vorl_err object_free(void *x); /* 0, or -2 for a null object or one without a method list */
void freeobject(object *x);
/* The number of frees in progress on all threads. */
long within_freeobject(void);

/* What an object is. An invalid object is reported ("object_class_internal: bad object %x") by those
   that need its class, and has none. */

/* 1 for null or an object without the validity magic (freed, or no object at all), else 0. */
long object_isnogood(void *x);
/* Its class; null for null (the magic is not checked). */
vorlclass *object_class(void *x);
/* Its class name; the empty symbol for null or for a bad object. */
symbol *object_classname(void *x);
/* The name it shows in a box: the box's own name for it when it has one, else the class name; with
   decorate, a box name that differs from the class name is followed by it in brackets. */
symbol *object_boxclassname(void *x, long decorate);
/* The namespace its class is registered in, or the empty symbol. */
symbol *object_namespace(void *x);
/* The top-level patcher it belongs to, or null. */
object *object_top_patcher(void *x);
/* The same; for an object outside any patcher, the top patcher of what its first outlet feeds. */
object *object_top_patcher_with_fallback(void *x);
/* The "sendbox" method of box classes: the first atom is a message for the object's box, the rest its
   arguments. 0 when it was sent, -1 when there is no box, no message or no such method. */
vorl_err object_sendbox(void *x, symbol *s, long ac, atom *av);

/* The value of an object ("getvalueof", "setvalueof"): the method's answer; -2 for null pointers or,
   when setting, no atoms. The _ext forms prefer the methods "getvalueof_ext" and "setvalueof_ext",
   which take the extra argument. */
vorl_err object_getvalueof(void *x, long *ac, atom **av);
vorl_err object_getvalueof_ext(void *x, long *ac, atom **av, void *ext);
vorl_err object_setvalueof(void *x, long ac, atom *av);
vorl_err object_setvalueof_ext(void *x, long ac, atom *av, void *ext);
/* The value of an object without one: the symbol "object (classname)" in *av (a new one-atom block
   when *ac is 0 or *av null), *ac 1. 0, or -2 for null pointers. */
vorl_err object_getvalueof_default(void *x, long *ac, atom **av);

VORL_END_C

#endif
