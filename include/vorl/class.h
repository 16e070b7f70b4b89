/* class.h: classes: how to make, message and free instances of one kind of object, and where they are
   registered by name. A class holds its method list, whose first entry holds the class itself and
   whose second is "classname", so that an object pointing at the second entry finds its class in the
   first; once it has methods it also keeps each method as a method object in a table. Classes become
   usable by name once registered in a namespace: "box" for classes that can sit in a patcher box,
   "nobox" for all others.
   Implemented by the kernel layer. */
#ifndef VORL_CLASS_H
#define VORL_CLASS_H

#include <stdarg.h>

#include "vorl/object.h"

VORL_BEGIN_C

struct _hashtab;
struct _hashtab_entry;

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
    struct _hashtab *method_table; /* the method objects by selector, set at registration */
    method attr_getter_cache[3];
    struct vorlclass *superclass;
};

/* Flags by name: the getters answer 0 or 1 (0 for a null class); the setters do nothing for null. */
long class_is_box(vorlclass *c);
long class_is_ui(vorlclass *c);
void class_set_ui(vorlclass *c);
long class_is_multitouch(vorlclass *c);
void class_set_multitouch(vorlclass *c);

/* Making classes and giving them methods. Argument type codes follow the selector (or, for the
   constructor, `type`) and end with 0. */
vorlclass *class_new(const char *name, method new_fn, method free_fn, long size, method menu_fn, int type, ...);
/* Adds or replaces a method: 0, or -2 for a null class. At most seven type codes. */
vorl_err class_addmethod(vorlclass *c, method fn, const char *selector, ...);
/* class_addmethod with the frozen flag cleared for the call. */
vorl_err class_replacemethod(vorlclass *c, method fn, const char *selector, ...);
/* Fills an entry as class_addmethod does, reading the type codes from args. */
void messlist_init(messlist *entry, method fn, const char *selector, va_list args);
/* Keeps an entry with a typed face for a method whose first type code is AT_DIRECT: 0, or -2 for a
   null class or when its table cannot be made. */
vorl_err class_addtypedwrapper(vorlclass *c, method fn, const char *selector, ...);
vorl_err class_free(vorlclass *c);
symbol *class_nameget(vorlclass *c);
void class_obexoffset_set(vorlclass *c, long offset);
long class_obexoffset_get(vorlclass *c);
/* The method object of a selector, or null. */
object *class_getmethod_object(vorlclass *c, symbol *selector);
/* The function of methods that do nothing; answers 0. A class whose method has it does not "have"
   the method. */
long method_false(void *x);
/* The function of methods that only say yes; answers 1. */
long method_true(void *x);
/* The usual "inletinfo" method (installed with AT_DIRECT): sets the byte to 1, marking the inlet cold,
   for every inlet but the leftmost, which stays hot. */
void stdinletinfo(object *x, void *box, long index, char *cold);
/* Does nothing. */
void object_zero(void *x, ...);

/* A class's table of extra values by symbol key. Stores answer 0, -2 for any null argument, -1 when
   the table cannot be made. */
void *class_extra_lookup(vorlclass *c, symbol *key);
vorl_err class_extra_store(vorlclass *c, symbol *key, object *value);
vorl_err class_extra_storeflags(vorlclass *c, symbol *key, object *value, long flags);
/* Attributes copied onto every later method (or attribute) of the class, kept by sticky name. */
vorl_err class_sticky(vorlclass *c, symbol *sticky_name, symbol *attr_name, object *attr);
/* A null attr_name or "all" removes the whole sticky table. */
vorl_err class_sticky_clear(vorlclass *c, symbol *sticky_name, symbol *attr_name);
/* Adornments, kept by their class name. */
vorl_err class_addadornment(vorlclass *c, object *adornment);
object *class_adornment_get(vorlclass *c, symbol *class_name);

/* Methods of one object, found before its class's: add (0, or -2 for a null object), delete (freeing
   the method object) or chuck (not freeing it): 0, -2 for a null object or selector, -1 when the object
   is invalid or has no such method. */
vorl_err object_addmethod(void *x, method fn, const char *selector, ...);
vorl_err object_deletemethod(void *x, symbol *selector);
vorl_err object_chuckmethod(void *x, symbol *selector);

/* Subclassing: the subclass takes the superclass's header layout, flags and methods. 0. */
vorl_err class_subclass(vorlclass *superclass, vorlclass *subclass);
/* Calls the constructor of c's superclass so that it makes one instance of c: the object it made, or
   null. The variadic form forwards eight pointer-sized arguments. */
void *class_super_construct(vorlclass *c, ...);
void *class_super_construct_imp(vorlclass *c, void *a1, void *a2, void *a3, void *a4, void *a5, void *a6,
                                void *a7, void *a8);

/* Sets the object's "class_stack" attribute (made invisible and thread-specific when missing), the
   class its super and this calls start from on the calling thread; 0 goes back to its own class. The
   setter's answer, or -1 when the object cannot hold the attribute. */
long object_class_stack_set(void *x, long value);

/* Lists of four-character file types, by flag bits (0x2 externals, 0x1 documents, ...). */
void typelist_make(uint32_t *types, long flags, short *count);
/* 1 when type is among the first count types, or when count is 0 or less. */
short typelist_included(uint32_t type, uint32_t *types, short count);

/* Transforms: direct-call methods (object, name, _dictionary **out) that give a dictionary describing a
   replacement for a box. The method object of the transform carries the label the editor offers it
   under ("transformlabel"), the selector of a method that says whether it applies to an instance
   ("transformenabler"), and for the default method (a null fn) the attribute-argument text of the
   dictionary ("transform"). A null enabler or transform is left out. */
void class_addtransform(vorlclass *c, method fn, const char *name, const char *enabler, const char *label,
                        const char *transform);
/* The default transform: *out gets the dictionary of the method's "transform" text, or null. 0, or -2
   for a null out. */
struct _dictionary;
vorl_err object_transform_parse(object *x, symbol *name, struct _dictionary **out);

/* Method objects: one method-list entry wrapped in an object of the class "method_object". */
object *method_object_new(method fn, const char *selector, ...);
object *method_object_new_messlist(messlist *entry);
void method_object_free(object *x);
symbol *method_object_getname(object *x);
void method_object_setname(object *x, symbol *selector);
messlist *method_object_getmesslist(object *x);
void method_object_setmesslist(object *x, messlist *entry);
method method_object_getmethod(object *x);
void method_object_setmethod(object *x, method fn);

/* Registration. Results: 0, -1 before the namespaces exist, -2 for a null class, -3 when the
   namespace already has a class of that name. A null namespace means "nobox". */
vorl_err class_register(symbol *name_space, vorlclass *c);
/* The storing half of registration, without finishing the class. */
vorl_err class_doregister(symbol *name_space, vorlclass *c);
vorl_err box_class_register(vorlclass *c);
/* Registers a second name for a class; -1 when the copy cannot be made. */
vorl_err class_alias(vorlclass *c, symbol *new_name);
/* Registers a copy of a class under new_name (or name) in dst (or src); -1 when it is not found. */
vorl_err class_copy(symbol *src, symbol *name, symbol *dst, symbol *new_name);

/* Functions that other modules attach to a class name, before main runs, so that they add their
   methods when a class of that name is made. Run in the order they were added. */
typedef void (*class_registration_hook)(vorlclass *c);
void register_class_registration_hook(const char *class_name, class_registration_hook hook);
void run_class_registration(vorlclass *c);
void run_class_registration_with_name(vorlclass *c, const char *class_name);

/* Namespaces and finding classes by name. */
struct _hashtab *class_namespace_fromsym(symbol *name_space);
symbol *class_namespace(vorlclass *c);
/* The class names as a new block (free it with sysmem_freeptr) and their count. 0. */
vorl_err class_namespace_getclassnames(symbol *name_space, long *count, symbol ***names);
vorlclass *class_getifloaded(symbol *name_space, symbol *name);
vorlclass *class_getifloaded_casefree(symbol *name_space, symbol *name);
/* As the two above, loading the class from an external when it is missing. */
vorlclass *class_findbyname(symbol *name_space, symbol *name);
vorlclass *class_findbyname_casefree(symbol *name_space, symbol *name);
/* 1 when the entry's key text equals the name's text ignoring case. */
long class_symcompare_casefree(struct _hashtab_entry *entry, symbol *name);
/* 1 when a missing class of that name may be looked for on disk. */
long class_should_check_externals(symbol *name_space, symbol *name);
/* Loads the external of that name: 0, or -1. */
long class_load(symbol *name);
vorl_err class_setpath(vorlclass *c, short path);
short class_getpath(vorlclass *c);
/* 1 when a class of that name is registered in "box" and came from a file on a path. */
long classname_isexternal(symbol *name);
/* 1 when the object is a patcher. */
long ispatcher(object *x);

/* The object properties an external carries (its information dictionary's "Q38ObjectProperties"),
   read once per file name and kept: the value of the key, or null. Path 0 looks the file up on the
   search path; class_getproperty asks for the class's file. */
symbol *classfilename_getproperty_forfile(const char *file_name, short path, symbol *key);
symbol *classfilename_getproperty(const char *file_name, symbol *key);
symbol *class_getproperty(vorlclass *c, symbol *key);
/* Fills the table with the external's properties as symbols: 0, or -1 for path 0 or no properties. */
long classfilename_doreadproperties(const char *file_name, short path, struct _hashtab *table);
/* 0 when the external is acceptable, 1 when it is a newer build of an external shipped with the
   application, -1 when older or when it cannot be loaded; report posts a mismatch. */
long classfilename_verify_version(const char *file_name, short path, const char *display_name, long report);

/* The catalogue of class categories. */
long finder_symaddclass(object *receiver, symbol *category, symbol *class_name);
/* The category's class names as a new block (free it with sysmem_freeptr), or a count of 0. */
void finder_getclasses(symbol *category, long *count, symbol ***names);
void finder_test(void);

VORL_END_C

#endif
