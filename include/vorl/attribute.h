/* attribute.h: attributes: objects that describe one named, typed value of an owner object and read
   and write it through a getter and a setter, optionally through a get filter and a set filter. The
   value lives in the attribute itself, in a slot per thread, at a byte offset inside the owner, or as
   an array inside the owner with an optional element count. Classes hold attributes shared by their
   instances; single objects may hold their own, which shadow the class's. Every value change through
   the object interface is notified to the object's clients as "attr_modified".
   Implemented by the kernel layer. */
#ifndef VORL_ATTRIBUTE_H
#define VORL_ATTRIBUTE_H

#include <stdarg.h>

#include "vorl/atom.h"
#include "vorl/binbuf.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/systhread.h"

VORL_BEGIN_C

/* Flag word of an attribute. */
enum {
    ATTR_NOGET_CODE = 0x1,
    ATTR_NOSET_CODE = 0x2,
    ATTR_NOGET_USER = 0x100,
    ATTR_NOSET_USER = 0x200,
    ATTR_GETFORM_1 = 0x10000,
    ATTR_GETFORM_2 = 0x20000,
    ATTR_GETFORM_3 = 0x40000,
    ATTR_GETFORM_4 = 0x80000,
    ATTR_SETFORM_1 = 0x1000000,
    ATTR_SETFORM_2 = 0x2000000,
    ATTR_SETFORM_3 = 0x4000000,
    ATTR_SETFORM_4 = 0x8000000,
    ATTR_NOT_RESTORED = 0x10000000, /* neither saved into nor restored from saved attribute values */
    ATTR_CHANGED = 0x20000000       /* set by every set through the object interface */
};

/* Getters fill *ac and *av (the caller's array when both are given, else a new block the caller frees
   with sysmem_freeptr); setters store ac atoms. Both answer 0 or an error code. */
typedef long (*attr_get_method)(void *owner, void *attr, long *ac, atom **av);
typedef long (*attr_set_method)(void *owner, void *attr, long ac, atom *av);

/* The header every attribute starts with. */
typedef struct _attr {
    object ob;
    symbol *name;
    symbol *type;
    uint64_t flags;
    method getter;
    method setter;
    object *get_filter;
    object *set_filter;
} _attr;

/* The value held in the attribute: count values of the type's width, guarded by the mutex. */
typedef struct _attribute {
    _attr a;
    char *data;
    int64_t count;
    systhread_mutex mutex;
    void *obex;
} _attribute;

/* One value per thread, under a key unique to the attribute. */
typedef struct _attribute_threadspecific {
    _attr a;
    int64_t key;
    void *obex;
} _attribute_threadspecific;

/* One value at a byte offset inside the owner. */
typedef struct _attr_offset {
    _attr a;
    int64_t offset;
    void *obex;
} _attr_offset;

/* An array at a byte offset inside the owner, at most size elements; count_offset, when not 0, is the
   offset of the owner's 64-bit element count. */
typedef struct _attr_offset_array {
    _attr a;
    int64_t offset;
    int64_t size;
    int64_t count_offset;
    void *obex;
} _attr_offset_array;

/* Making the attribute classes (and the filter classes) at start-up: 0. */
long attr_init(void);

/* Constructors: the new attribute, or null. A null getter or setter selects the kind's own; a null or
   empty type is "atom". */
void *attribute_new(const char *name, symbol *type, long flags, method getter, method setter);
void *attribute_threadspecific_new(const char *name, symbol *type, long flags, method getter, method setter);
void *attr_offset_new(const char *name, symbol *type, long flags, method getter, method setter, long offset);
void *attr_offset_array_new(const char *name, symbol *type, long size, long flags, method getter, method setter,
                            long count_offset, long offset);

/* The kinds' own getters and setters. */
long attribute_method_get(void *owner, _attribute *x, long *ac, atom **av);
long attribute_method_set(void *owner, _attribute *x, long ac, atom *av);
long attribute_threadspecific_method_get(void *owner, _attribute_threadspecific *x, long *ac, atom **av);
long attribute_threadspecific_method_set(void *owner, _attribute_threadspecific *x, long ac, atom *av);
long attr_offset_get(void *owner, _attr_offset *x, long *ac, atom **av);
long attr_offset_set(void *owner, _attr_offset *x, long ac, atom *av);
long attr_offset_array_get(void *owner, _attr_offset_array *x, long *ac, atom **av);
long attr_offset_array_set(void *owner, _attr_offset_array *x, long ac, atom *av);

/* Size of a value attribute: count values; a new size keeps the values that fit and adds zeros. */
long attribute_getsize(_attribute *x);
long attribute_setsize(_attribute *x, long n);

/* The common messages of every attribute (reached with object_method). */
symbol *attr_getname(_attr *x);
symbol *attr_gettype(_attr *x);
method attr_getmethod(_attr *x, symbol *selector);
long attr_getmethodtype(_attr *x, symbol *selector);
long attr_canget(_attr *x);
long attr_canset(_attr *x);
long attr_usercanget(_attr *x);
long attr_usercanset(_attr *x);
long attr_setname(_attr *x, symbol *name);
long attr_settype(_attr *x, symbol *type);
long attr_setmethod(_attr *x, symbol *selector, method fn);
long attr_setflags(_attr *x, long flags);
long attr_getflags(_attr *x);
/* "get" and "set": the getter or setter with the filters; both answer 0. */
long attr_getter(_attr *x, void *owner, long *ac, atom **av);
long attr_setter(_attr *x, void *owner, long ac, atom *av);
/* "gettext": the value as display text (numbers, symbols and atoms only): into the caller's block
   when *text and *textsize are given, else a new one whose size is stored; nothing for an empty value
   or another type. At most max_atoms atoms (not for symbols and atoms) and max_chars characters when
   positive; a cut text ends in " ...". The method named by the attribute's own "string" attribute,
   when there is one, writes the text instead (owner, attribute, pointer to a new text). 0, or -1 for
   a null argument. */
long attr_gettext(_attr *x, void *owner, long *textsize, char **text, long max_atoms, long max_chars, long flags);
/* The argument format "$1 ... $n" of the value (n from 1 to 9). */
long attr_getformat(_attr *x, void *owner, long *ac, atom **av);

/* Header helpers for the kinds and for classes making attributes of their own. */
void attr_object_setup(_attr *x, symbol *name, symbol *type, long flags, method getter, method setter);
void attr_object_delete(_attr *x);
void attr_object_clone(_attr *source, _attr *clone);
/* Gives a class of one's own attributes the messages every attribute answers: 0. */
long attr_setup_class(vorlclass *c);

/* Filters. A filter is any object answering "filter" (count, atoms, owner, attribute). Installing
   answers 0, -2 for a null attribute and -1 for an object without a "filter" method; null removes. */
long attr_filterget(_attr *x, object *filter);
long attr_filterset(_attr *x, object *filter);
object *attr_get_filterset(_attr *x);
long attr_filterget_wrap(void *owner, _attr *x, long *ac, atom **av);
long attr_filterset_wrap(void *owner, _attr *x, long ac, atom *av);
long attr_filterset_wrap_method(void *owner, _attr *x, long ac, atom *av, method setter);
/* The most atoms a set filter passes on. */
#define ATTR_FILTER_MAX_ATOMS 256

/* Making a filter and installing it in one call: 0, or -1 for a null attribute or no filter. */
long attr_addfilterset_clip(void *x, double min, double max, long usemin, long usemax);
long attr_addfilterset_clip_scale(void *x, double scale, double min, double max, long usemin, long usemax);
long attr_addfilterget_clip(void *x, double min, double max, long usemin, long usemax);
long attr_addfilterget_clip_scale(void *x, double scale, double min, double max, long usemin, long usemax);
long attr_addfilter_clip(void *x, double min, double max, long usemin, long usemax);
long attr_addfilter_clip_scale(void *x, double scale, double min, double max, long usemin, long usemax);
long attr_addfilterset_proc(void *x, method proc);
long attr_addfilterget_proc(void *x, method proc);

/* Attaching attributes to classes and objects: 0, -2 for null arguments or a nameless attribute. */
long class_addattr(vorlclass *c, object *attr);
long object_addattr(void *x, object *attr);
long object_deleteattr(void *x, symbol *name);
long object_chuckattr(void *x, symbol *name);
long object_attrhash_apply(void *x, _hashtab *attributes);
long object_attrhash_apply_cb(_hashtab_entry *entry, void *x);

/* Finding attributes: the object's own shadow the class's. */
void *object_attr_get(void *x, symbol *name);
void *class_attr_get(vorlclass *c, symbol *name);
void *object_attr_gettarget(void *x, symbol *name);
long object_attr_getnames(void *x, long *count, symbol ***names);
long class_attr_getnames(vorlclass *c, long *count, symbol ***names);
method class_attr_method(vorlclass *c, symbol *message, void **attr, long *isget);

/* Reading and writing values as atoms: the getter's or setter's answer, -1 when there is no such
   attribute. */
long object_attr_getvalueof(void *x, symbol *name, long *ac, atom **av);
long object_attr_getvalueof_ext(void *x, symbol *name, long *ac, atom **av);
long object_attr_getvalueof_imp(void *x, symbol *name, long *ac, atom **av, long extended);
long object_attr_getvalueof_frozen(void *x, symbol *name, long frozen_only, long *ac, atom **av);
long object_attr_setvalueof(void *x, symbol *name, long ac, atom *av);
long object_attr_setvalueof_ext(void *x, symbol *name, long ac, atom *av);
long object_attr_setvalueof_imp(void *x, symbol *name, long ac, atom *av, long extended);

/* Typed access to the first value, or to arrays of values. */
long object_attr_getlong(void *x, symbol *name);
double object_attr_getfloat(void *x, symbol *name);
symbol *object_attr_getsym(void *x, symbol *name);
unsigned char object_attr_getchar(void *x, symbol *name);
object *object_attr_getobj(void *x, symbol *name);
long object_attr_setlong(void *x, symbol *name, long value);
long object_attr_setfloat(void *x, symbol *name, double value);
long object_attr_setsym(void *x, symbol *name, symbol *value);
long object_attr_setchar(void *x, symbol *name, unsigned char value);
long object_attr_setobj(void *x, symbol *name, object *value);
/* Array getters answer the number of values held, which may exceed max. */
long object_attr_getlong_array(void *x, symbol *name, long max, long *values);
long object_attr_getchar_array(void *x, symbol *name, long max, unsigned char *values);
long object_attr_getfloat_array(void *x, symbol *name, long max, float *values);
long object_attr_getdouble_array(void *x, symbol *name, long max, double *values);
long object_attr_getsym_array(void *x, symbol *name, long max, symbol **values);
/* Array setters take at most ATTR_FILTER_MAX_ATOMS values; further ones are dropped. */
long object_attr_setlong_array(void *x, symbol *name, long count, long *values);
long object_attr_setchar_array(void *x, symbol *name, long count, unsigned char *values);
long object_attr_setfloat_array(void *x, symbol *name, long count, float *values);
long object_attr_setdouble_array(void *x, symbol *name, long count, double *values);
long object_attr_setsym_array(void *x, symbol *name, long count, symbol **values);

/* Queries and output. */
long object_attr_usercanget(void *x, symbol *name);
long object_attr_usercanset(void *x, symbol *name);
long object_attr_hasdefault(void *x, symbol *name);
void object_attr_cleanall(void *x);
long object_attr_dumpout(void *x, symbol *s, long ac, atom *av);
void object_attr_getdump(void *x, symbol *s, long ac, atom *av);
/* Adds "get<name>" (object_attr_dumpout) for every attribute of the class the user can read: 0, -1
   when the class has no attributes. */
long class_dumpout_wrap(vorlclass *c);

/* Marks the attribute changed and notifies "attr_modified" with it: the notification's answer, -1
   when the object has no such attribute. The parse form touches each attribute the text names (at
   most 256 atoms) and answers -1. */
long object_attr_touch(void *x, symbol *name);
long object_attr_touch_parse(void *x, const char *text);
/* Appends to *out (made on first need; it holds symbols and frees none) the names of the attributes
   a user may see and change: not aliases, not invisible, hidden from the quick reference or obsolete;
   flag 1 leaves out box attributes, flag 2 class attributes and "autosave". 0, -2 for a null out. */
long object_getattrlist(void *x, long flags, _linklist **out);
/* The setter of attributes whose "typedfun" attribute holds a method object: the atoms go to the
   owner through its entry (whole for variable lists, typed otherwise, not at all for direct-call
   methods). 0, or -2 for a null attribute; without a method object it reports and answers 0. */
long attr_typedfun_set(void *x, void *attr, long ac, atom *av);

/* Makes a value attribute with its first value from the format (attribute_new_format_valist) and
   adds it to the object: object_addattr's answer (the attribute is freed when it was not taken), or
   -1 when none was made. */
long object_addattr_format(void *x, const char *name, symbol *type, long flags, const char *format, ...);

/* "@name value ..." creation arguments. */
long attr_args_offset(short ac, atom *av);
void attr_args_process(void *x, short ac, atom *av);
/* Flag 1: a last "@name" without values is applied with none. */
void attr_args_process_flags(void *x, short ac, atom *av, long flags);
void attr_args_process_impl(void *x, short ac, atom *av, long flags);
/* Appends each "@name"'s values (symbols only) to the dictionary: one atom, or a list of two or more;
   a name without values adds nothing. */
void attr_args_dictionary(_dictionary *d, short ac, atom *av);

/* Saved attribute values. Setting from a dictionary skips "style", "parameter_enable" (applied after
   by object_attr_parameter_process), unknown names and attributes not restored, and leaves no
   attribute marked changed: 0. Checking reports each key that is no restorable attribute ("invalid
   attribute %s"). */
long attr_dictionary_process(void *x, _dictionary *d);
long attr_dictionary_process_cb(_dictionary_entry *entry, void *x);
long attr_dictionary_check(void *x, _dictionary *d);
long attr_dictionary_check_cb(_dictionary_entry *entry, void *x);
long object_attr_parameter_process(void *x, _dictionary *d);

/* 1 when the attribute's value is its default: inherited from the object's style, equal to the stored
   default of its "defaultname", or equal to its own "default". */
long object_isdefaultattribute(void *x, symbol *name);
/* Removes the entries whose values are defaults (for nested dictionaries: of the attribute's own
   attributes, dropping a nested dictionary left empty). 0. */
long object_removedefaultattributes(void *x, _dictionary *d);
/* Appends under key a dictionary, sorted by name, of the values of the attributes whose own attribute
   flag_name is non-zero (their frozen values only, with frozen_only), defaults left out; nothing
   when no value remains. 0. */
long object_appendobjectattributes(void *x, _dictionary *d, symbol *flag_name, long frozen_only, symbol *key);
/* Appends "saved_attribute_attributes": the "save"-flagged properties of the attributes marked
   "attr_attr_save". 0. */
long object_append_saved_attr_attributes(void *x, _dictionary *d);
/* Restores them: 1 when the dictionary held "saved_attribute_attributes", else 0. */
long object_process_saved_attr_attributes(void *x, _dictionary *d);
/* 1 when entry a's key does not sort after entry b's (bytes compared as signed, a prefix first). */
long object_sortdictionary_bykeys_cmpfn(void *a, void *b);

/* Value attributes made with their first value (set through "set" with no owner). From atoms and the
   list-making sources, an empty value of a "symbol" attribute is one empty symbol. */
void *attribute_new_sym(const char *name, symbol *type, long flags, symbol *value);
void *attribute_new_long(const char *name, symbol *type, long flags, long value);
void *attribute_new_float(const char *name, symbol *type, long flags, double value);
void *attribute_new_obj(const char *name, symbol *type, long flags, void *value);
void *attribute_new_atoms(const char *name, symbol *type, long flags, long ac, atom *av);
/* The text parsed into atoms. */
void *attribute_new_parse(const char *name, symbol *type, long flags, const char *text);
void *attribute_new_binbuf(const char *name, symbol *type, long flags, binbuf *b);
/* The source object's value of its attribute source_name. */
void *attribute_new_attrval(const char *name, symbol *type, long flags, symbol *source_name, void *source);
/* The source object's answer to "getvalueof". */
void *attribute_new_objval(const char *name, symbol *type, long flags, void *source);
/* Atoms built from the format (see atom_setformat). */
void *attribute_new_format_valist(const char *name, symbol *type, long flags, const char *format, va_list args);
void *attribute_new_format(const char *name, symbol *type, long flags, const char *format, ...);

/* Setting an object's attribute from other sources (notified as "attr_modified"): the setter's
   answer, -1 when there is no such attribute. */
long object_attr_setparse(void *x, symbol *name, const char *text);
long object_attr_setbinbuf(void *x, symbol *name, binbuf *b);
long object_attr_setattrval(void *x, symbol *name, symbol *source_name, void *source);
long object_attr_setobjval(void *x, symbol *name, void *source);
long object_attr_setformat(void *x, symbol *name, const char *format, ...);

/* Making an object of a class in a namespace from other sources of creation arguments: the object or
   null. */
object *object_new_parse(symbol *name_space, symbol *class_name, const char *text);
object *object_new_binbuf(symbol *name_space, symbol *class_name, binbuf *b);
object *object_new_attrval(symbol *name_space, symbol *class_name, symbol *source_name, void *source);
object *object_new_objval(symbol *name_space, symbol *class_name, void *source);
object *object_new_format(symbol *name_space, symbol *class_name, const char *format, ...);

/* Value attributes made and attached in one call: the answer of class_addattr or object_addattr, or
   -1 when the attribute cannot be made. */
long class_addattr_atoms(vorlclass *c, const char *name, symbol *type, long flags, long ac, atom *av);
long class_addattr_parse(vorlclass *c, const char *name, symbol *type, long flags, const char *text);
long class_addattr_format(vorlclass *c, const char *name, symbol *type, long flags, const char *format, ...);
long object_addattr_atoms(void *x, const char *name, symbol *type, long flags, long ac, atom *av);
long object_addattr_parse(void *x, const char *name, symbol *type, long flags, const char *text);

/* Attributes of a class attribute (held for every instance). Attaching answers object_addattr's
   answer, or -1 after "class_attr_addattr: error, class %s does not have attr %s". */
long class_attr_addattr(vorlclass *c, const char *attr_name, object *property);
long class_attr_addattr_atoms(vorlclass *c, const char *attr_name, const char *name, symbol *type, long flags, long ac,
                              atom *av);
long class_attr_addattr_parse(vorlclass *c, const char *attr_name, const char *name, symbol *type, long flags,
                              const char *text);
long class_attr_addattr_format(vorlclass *c, const char *attr_name, const char *name, symbol *type, long flags,
                               const char *format, ...);
void *class_attr_attr_get(vorlclass *c, symbol *attr_name, symbol *name);
/* -1 when the class has no such attribute. */
long class_attr_attr_getvalueof(vorlclass *c, symbol *attr_name, symbol *name, long *ac, atom **av);
long class_attr_attr_setvalueof(vorlclass *c, symbol *attr_name, symbol *name, long ac, atom *av);

/* Gives the object its own copy of the attribute (a clone of the class attribute with its properties,
   notified as "attr_added"): 0 when it has or now has one; -1 after "object_attr_enforcelocal: could
   not enforce %s in %s". */
long object_attr_enforcelocal(void *x, symbol *attr_name);
/* Attributes of one object's attribute, attached to its own copy: object_addattr's answer, or -1. */
long object_attr_addattr(void *x, const char *attr_name, object *property);
long object_attr_addattr_atoms(void *x, const char *attr_name, const char *name, symbol *type, long flags, long ac,
                               atom *av);
long object_attr_addattr_parse(void *x, const char *attr_name, const char *name, symbol *type, long flags,
                               const char *text);
long object_attr_addattr_format(void *x, const char *attr_name, const char *name, symbol *type, long flags,
                                const char *format, ...);
void *object_attr_attr_get(void *x, symbol *attr_name, symbol *name);
/* -1 when the object has no such attribute. */
long object_attr_attr_getvalueof(void *x, symbol *attr_name, symbol *name, long *ac, atom **av);
long object_attr_attr_setvalueof(void *x, symbol *attr_name, symbol *name, long ac, atom *av);
/* 0 when the attribute or property is missing. */
long object_attr_attr_getlong(void *x, symbol *attr_name, symbol *name);
/* Null for a null property name, a missing attribute or a failed read. */
symbol *object_attr_attr_getsym(void *x, symbol *attr_name, symbol *name);

/* Disabled attributes: per object (notified as "attr_setdisabled"; -1 when the object has no such
   attribute) or for every object of a class. An object reads 1 when its class disables the
   attribute, else its own (or, for a user-interface object without one, its box object's) stored
   state, else the attribute's own "disabled". */
long object_attr_setdisabled(void *x, symbol *name, long flag);
long object_attr_getdisabled(void *x, symbol *name);
long class_attr_setdisabled(vorlclass *c, symbol *name, long flag);
long class_attr_getdisabled(vorlclass *c, symbol *name);
/* Hidden attributes, likewise per object ("attr_setinvisible"). Reading takes the object's table (for
   a user-interface object without one, the table of the object inside its box), else the
   attribute's own "invisible". */
long object_attr_setinvisible(void *x, symbol *name, long flag);
long object_attr_getinvisible(void *x, symbol *name);
/* Freezes (flag non-zero: keeps the current value as "freezevalue", "frozen" 1) or thaws ("frozen" 0)
   the attribute, notified as "attr_freeze": 0; -1 when the attribute is missing or was never
   frozen and is thawed. */
long object_attr_freeze(void *x, symbol *name, long flag);
/* The enabled items of an enumeration attribute, appended per name to the object's dictionary: the
   dictionary's answer; -1 when there is no dictionary. */
long object_attr_setenumenabled(void *x, symbol *name, long ac, atom *av);
long object_attr_getenumenabled(void *x, symbol *name, long *ac, atom **av);

/* Accessors and a method of attributes and messages that no longer do anything: an empty value, 0. */
long object_attr_obsolete_getter(void *owner, void *attr, long *ac, atom **av);
long object_attr_obsolete_setter(void *owner, void *attr, long ac, atom *av);
void object_method_obsolete(void *x);

/* Replaces the patcher-argument placeholders ("#1" ...) in the atoms with the arguments of the
   object's patcher (keeping missing ones and objects as the flags say): 0, -1 without a patcher. */
long object_replaceargs(void *x, long ac, atom *av, long keepmissing, long keepobject);

/* Questions about an attribute, 0 for a missing one. Shown to the user: readable by the user, no
   "alias", not hidden, no "dynamicattr". Numeric: 2 for one float value, 1 for one char or long
   value. The others read the property of that name. */
long object_attr_inspectable(void *x, symbol *name);
long object_attr_numeric(void *x, symbol *name);
long object_attr_unique(void *x, symbol *name);
long object_attr_instanceattr(void *x, symbol *name);
long object_attr_jboxattr(void *x, symbol *name);
long object_attr_disabled(void *x, symbol *name);
long object_attr_frozen(void *x, symbol *name);
/* About the first object of an object list: 1 when the attribute is one of its parameter attributes
   (category "Parameter" on an object with "parameter_enable"); purgeable when, besides, its
   "parameter_enable" is 0 and the name is neither "parameter_enable" nor "parameter_mappable". */
long objectlist_attr_isparam(object *list, symbol *name);
long objectlist_params_purgeable(object *list, symbol *name);

/* Gives a class's colour attribute the property "dynamiccolor_default" (empty) and the application's
   dynamic-colour behaviour. */
void vorlcore_class_attr_dynamiccolor_flags(vorlclass *c, const char *attr_name);

VORL_END_C

#endif
