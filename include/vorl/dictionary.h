/* dictionary.h: the dictionary, the kernel's ordered keyed store (class "dictionary"): symbol keys
   mapped to typed values (one atom, a list of atoms in an atom array, a nested dictionary, a "string"
   object, any other object or a memory block). Keys keep the order in which each was first stored;
   storing under a present key replaces the value in place. A stored object belongs to the dictionary
   unless its entry's flags say it is borrowed. Every dictionary has a recursive mutex, which read-only
   mode stops using. Results are 0, or -1 for a missing dictionary, key or argument, a value of the
   wrong kind or a failed allocation. Getters that convert turn "string" objects they hand back into
   the symbols of their texts.
   Implemented by the kernel layer. */
#ifndef VORL_DICTIONARY_H
#define VORL_DICTIONARY_H

#include "vorl/atomarray.h"
#include "vorl/binbuf.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"

VORL_BEGIN_C

/* Entry flags. */
enum {
    DICTIONARY_ENTRY_BORROWED = 1,      /* 1 or 2: never freed by the dictionary */
    DICTIONARY_ENTRY_BORROWED_TOO = 2,
    DICTIONARY_ENTRY_MEMORY = 4,        /* a memory block, freed with sysmem_freeptr */
    DICTIONARY_ENTRY_CLONE = 0x2000     /* to the append operations: store and own a clone */
};

typedef struct _dictionary {
    object ob;
    _hashtab *keys;      /* key symbol to entry; the table never frees an entry */
    _linklist *entries;  /* the entries in insertion order; it frees them */
    void *mutex;         /* a recursive mutex */
    int8_t locking;      /* 1: operations take the mutex; 0: read-only mode */
} _dictionary;

typedef struct _dictionary_entry {
    object ob;
    symbol *key;
    atom value;
    uint64_t flags;
} _dictionary_entry;

typedef long (*dictionary_entry_fn)(_dictionary_entry *entry, void *arg);

_dictionary *dictionary_new(void);

symbol *dictionary_entry_getkey(_dictionary_entry *x);
void dictionary_entry_getvalue(_dictionary_entry *x, atom *out);
/* An atom array value gives its count and its own atoms, any other value 1 and the entry's atom. */
void dictionary_entry_getvalues(_dictionary_entry *x, long *count, atom **atoms);

/* Storing. */
vorl_err dictionary_appendatom_flags(_dictionary *d, symbol *key, const atom *value, long flags);
vorl_err dictionary_appendatom(_dictionary *d, symbol *key, const atom *value);
vorl_err dictionary_appendlong(_dictionary *d, symbol *key, long value);
vorl_err dictionary_appendfloat(_dictionary *d, symbol *key, double value);
vorl_err dictionary_appendsym(_dictionary *d, symbol *key, symbol *value);
vorl_err dictionary_appendobject(_dictionary *d, symbol *key, object *value);
vorl_err dictionary_appendobject_flags(_dictionary *d, symbol *key, object *value, long flags);
vorl_err dictionary_appendatomarray(_dictionary *d, symbol *key, object *value);
vorl_err dictionary_appenddictionary(_dictionary *d, symbol *key, object *value);
/* A new atom array of copies (clones with DICTIONARY_ENTRY_CLONE), always owned by the dictionary;
   it owns its objects unless the flags say they are borrowed. */
vorl_err dictionary_appendatoms_flags(_dictionary *d, symbol *key, long count, const atom *atoms, long flags);
vorl_err dictionary_appendatoms(_dictionary *d, symbol *key, long count, const atom *atoms);
vorl_err dictionary_appendstring(_dictionary *d, symbol *key, const char *text);
/* The buffer's atoms as a new atom array; -1 for an empty buffer. */
vorl_err dictionary_appendbinbuf(_dictionary *d, symbol *key, binbuf *b);
/* The object's value of the attribute, cloned: a list when it has two or more atoms or the attribute
   is an offset array, else one atom; an empty value stores nothing. The getter's result, or -1 when
   the object has no such attribute. */
long dictionary_appendattribute(_dictionary *d, symbol *key, symbol *attr_name, object *x);

/* Getting. */
vorl_err dictionary_getatom(_dictionary *d, symbol *key, atom *out);
vorl_err dictionary_getatom_ext(_dictionary *d, symbol *key, long convert, atom *out);
vorl_err dictionary_getlong(_dictionary *d, symbol *key, long *out);
vorl_err dictionary_getfloat(_dictionary *d, symbol *key, double *out);
vorl_err dictionary_getsym(_dictionary *d, symbol *key, symbol **out);
vorl_err dictionary_getobject(_dictionary *d, symbol *key, object **out);
vorl_err dictionary_getobject_ext(_dictionary *d, symbol *key, long convert, object **out);
/* The dictionary's own storage: valid until it changes; neither free nor keep it. */
vorl_err dictionary_getatoms(_dictionary *d, symbol *key, long *count, atom **atoms);
vorl_err dictionary_getatoms_ext(_dictionary *d, symbol *key, long convert, long *count, atom **atoms);
/* A copy: into the caller's array when *count and *atoms are both given, else a new block the caller
   frees with sysmem_freeptr (an empty list gives null, 0 and -1). */
vorl_err dictionary_copyatoms(_dictionary *d, symbol *key, long *count, atom **atoms);
vorl_err dictionary_copyatoms_ext(_dictionary *d, symbol *key, long convert, long *count, atom **atoms);
vorl_err dictionary_getatomarray(_dictionary *d, symbol *key, object **out);
vorl_err dictionary_getdictionary(_dictionary *d, symbol *key, object **out);
/* The text of a symbol, "string" object or separator value; the empty text for numbers. */
vorl_err dictionary_getstring(_dictionary *d, symbol *key, const char **out);
/* The getdef family writes the default and answers -1 when the key is missing. */
vorl_err dictionary_getdeflong(_dictionary *d, symbol *key, long *out, long def);
vorl_err dictionary_getdeffloat(_dictionary *d, symbol *key, double *out, double def);
vorl_err dictionary_getdefsym(_dictionary *d, symbol *key, symbol **out, symbol *def);
vorl_err dictionary_getdefatom(_dictionary *d, symbol *key, atom *out, atom *def);
vorl_err dictionary_getdefstring(_dictionary *d, symbol *key, const char **out, const char *def);
/* A missing key sets only *atoms, to the default. */
vorl_err dictionary_getdefatoms(_dictionary *d, symbol *key, long *count, atom **atoms, atom *def);
/* A copy, as dictionary_copyatoms gives; a missing key gives a new block holding a copy of the
   default atom (count 1), or null and 0 without a default, and -1. */
vorl_err dictionary_copydefatoms(_dictionary *d, symbol *key, long *count, atom **atoms, atom *def);

/* Queries. */
long dictionary_hasentry(_dictionary *d, symbol *key);
long dictionary_entryisstring(_dictionary *d, symbol *key);
long dictionary_entryisatomarray(_dictionary *d, symbol *key);
long dictionary_entryisdictionary(_dictionary *d, symbol *key);
long dictionary_getentrycount(_dictionary *d);
/* A new array of the keys (free it with dictionary_freekeys): in key-table order, or in insertion
   order; an empty dictionary gives 0 and null. */
vorl_err dictionary_getkeys(_dictionary *d, long *count, symbol ***keys);
vorl_err dictionary_getkeys_ordered(_dictionary *d, long *count, symbol ***keys);
void dictionary_freekeys(_dictionary *d, long count, symbol **keys);

/* Removing and walking. */
vorl_err dictionary_deleteentry(_dictionary *d, symbol *key);
vorl_err dictionary_chuckentry(_dictionary *d, symbol *key);
vorl_err dictionary_clear(_dictionary *d);
/* Calls fn(entry, arg) for each entry in insertion order. */
void dictionary_funall(_dictionary *d, method fn, void *arg);
/* Hold the dictionary's mutex across several operations, whatever its mode. */
vorl_err dictionary_transaction_lock(_dictionary *d);
vorl_err dictionary_transaction_unlock(_dictionary *d);

/* Key paths: "a::b[1]" walks nested dictionaries and arrays (a negative index counts from the end).
   The atoms point into the dictionary. A broken path answers -1 and writes its reason into errstr
   (when given), which must hold DICTIONARY_PATH_ERROR_SIZE bytes. */
#define DICTIONARY_PATH_ERROR_SIZE 2176
vorl_err dictionary_get_ex(_dictionary *d, symbol *path, long *count, atom **atoms, char *errstr);

/* JSON files by name and path: read gives a new dictionary (a parse error is logged with the
   file's name and the reader's report); write reports "error %d writing %s" when the file cannot
   be created. 0, the file's error code, or -1. */
vorl_err dictionary_read(const char *filename, short path, _dictionary **out);
vorl_err dictionary_write(_dictionary *d, const char *filename, short path);

/* Copying. Copies are deep for owned values (objects cloned, memory blocks copied byte for byte) and
   shallow for borrowed ones, stored as by dictionary_appendatom_flags in the source's order. An object
   without a clone is logged and leaves a null object. The _to_existing forms answer -1 when the two
   are the same or either is null. */
/* A new dictionary holding copies of every entry, with the source's key order and slot count. */
_dictionary *dictionary_clone(_dictionary *d);
/* The destination is cleared first and takes the source's slot count. */
vorl_err dictionary_clone_to_existing(_dictionary *src, _dictionary *dst);
/* Copies every entry, replacing same keys (nested dictionaries replaced, not merged). */
vorl_err dictionary_merge_to_existing(_dictionary *src, _dictionary *dst);
/* Copies only the entries whose keys the destination has. */
vorl_err dictionary_copy_nonunique_to_existing(_dictionary *src, _dictionary *dst);
/* Copies only the entries whose keys the destination lacks (destination first). 0. */
vorl_err dictionary_copyunique(_dictionary *dst, _dictionary *src);
/* Copies the entries whose keys are in the null-terminated list. 0. */
vorl_err dictionary_copyentries(_dictionary *src, _dictionary *dst, symbol **keys);

/* The class's prototype dictionary of attribute defaults, made read-only on first use and owned by
   the class; null for a null class. */
_dictionary *dictionary_prototypefromclass(vorlclass *c);

/* Posts every entry as "key: value" to the console, or with to_log to the log; with recurse, nested
   dictionaries between "{" and "}" lines and the items of lists one per line. 0. */
vorl_err dictionary_dump(_dictionary *d, long recurse, long to_log);

/* Sets the object's attribute from the atoms under the key (strings as symbols), taken from the class's
   prototype dictionary when the dictionary is null or lacks the key: the setter's answer, or -1 when
   the object is null or neither has the key. */
long dictionary_getattribute(_dictionary *d, symbol *key, symbol *attr_name, object *x);

/* A dictionary from attribute-argument text ("@key values ..."), formatted into 4096 bytes first
   (longer text is cut); empty when the text yields nothing. */
_dictionary *dictionary_sprintf(const char *format, ...);

/* Puts the dictionary on the system clipboard as patcher content. */
void dictionary_copytoclipboard(_dictionary *d);

VORL_END_C

#endif
