/* hashtab.h: tables from pointer-sized keys (usually symbols, compared by identity, sometimes plain
   numbers) to pointer-sized values (objects the table may own, memory blocks, numbers, symbols). A
   table is an object of the class "hashtab" with an odd number of slots; each slot that has received
   a key holds a list of entry objects. Every function accepts a null table and then does nothing:
   lookups, stores and removals answer -1, sizes and walks 0, the others null. The table has no lock
   of its own: a table shared between threads is guarded by its owner.
   Implemented by the kernel layer. */
#ifndef VORL_HASHTAB_H
#define VORL_HASHTAB_H

#include "vorl/linklist.h"

VORL_BEGIN_C

/* Flags of a table and of one entry. */
enum {
    HASHTAB_FLAG_NOT_OWNED = 0x1,      /* 1 or 2: the table never frees the value */
    HASHTAB_FLAG_NOT_OBJECT = 0x2,     /* 2 or 4: the value is sent no messages */
    HASHTAB_FLAG_MEMORY = 0x4,         /* an owned value is freed with sysmem_freeptr */
    HASHTAB_FLAG_SILENT = 0x100,       /* no notifications */
    /* Requests to hashtab_storeflags, never stored. */
    HASHTAB_STORE_ADD_NEW = 0x20000000,   /* add an entry even when the key is present */
    HASHTAB_STORE_NO_REPLACE = 0x40000000 /* a key already present is an error */
};

/* The slot count taken when zero or less is asked for. */
#define HASHTAB_DEFAULT_SLOTCOUNT 59

typedef struct _hashtab {
    object ob;
    int64_t slotcount;    /* always odd */
    _linklist **slots;    /* slotcount lists, each null until a key lands in its slot */
    int64_t readonly;     /* handed to every slot list: nonzero, the lists take no lock */
    int64_t flags;
    void *spare;          /* the owner's word: an object's extension store keeps its record here */
} _hashtab;

typedef struct _hashtab_entry {
    object ob;
    symbol *key;
    object *value;
    int64_t flags;
    _hashtab *table;      /* the table that holds the entry */
} _hashtab_entry;

_hashtab *hashtab_new(long slotcount);

/* Stores with the entry flags 0 (hashtab_store), 2 (storelong, storesym) or as given. A value that
   replaces an owned one frees it. */
long hashtab_store(_hashtab *x, symbol *key, object *value);
long hashtab_storeflags(_hashtab *x, symbol *key, object *value, long flags);
long hashtab_storelong(_hashtab *x, symbol *key, long value);
long hashtab_storesym(_hashtab *x, symbol *key, symbol *value);
/* Replaces only the value of a present key (the old value is kept alive, the flags stay); otherwise
   adds an entry with the flags 0. */
long hashtab_store_safe(_hashtab *x, symbol *key, object *value);

/* The outs are set to 0 first; -1 when the key is absent or an out is null. */
long hashtab_lookup(_hashtab *x, symbol *key, object **value);
long hashtab_lookuplong(_hashtab *x, symbol *key, long *value);
long hashtab_lookupsym(_hashtab *x, symbol *key, symbol **value);
long hashtab_lookupflags(_hashtab *x, symbol *key, object **value, long *flags);
long hashtab_lookupentry(_hashtab *x, symbol *key, _hashtab_entry **entry);
long hashtab_keyflags(_hashtab *x, symbol *key, long flags);
/* 0 when the key is absent. */
long hashtab_getkeyflags(_hashtab *x, symbol *key);

/* Removes the key, freeing an owned value (delete) or never (chuckkey). */
long hashtab_delete(_hashtab *x, symbol *key);
long hashtab_chuckkey(_hashtab *x, symbol *key);
/* Removes every key, freeing the owned values; the table stays usable. Answers -1. */
long hashtab_clear(_hashtab *x);
/* Frees the table without freeing any value. Answers -1. */
long hashtab_chuck(_hashtab *x);

long hashtab_getsize(_hashtab *x);
/* Given *count and *keys, fills at most *count keys; otherwise *keys becomes a new memory block of all
   the keys (free it with sysmem_freeptr). *count becomes the number written; an empty table gives 0
   and null. */
long hashtab_getkeys(_hashtab *x, long *count, symbol ***keys);
/* The first value for which test(value, arg) is nonzero; the test runs under a slot list's lock. */
long hashtab_findfirst(_hashtab *x, void **value, linklist_item_fn test, void *arg);
/* Walks go slot by slot, each slot in the order its keys were first stored, and call without a lock:
   fn may remove entries. funall calls fn(entry, arg); objfunall calls fn(value, arg) for each value
   that is an object, whatever its ownership (values stored as plain values, with the bit 2, are
   never looked at). */
long hashtab_funall(_hashtab *x, linklist_item_fn fn, void *arg);
long hashtab_objfunall(_hashtab *x, linklist_item_fn fn, void *arg);
/* Sends a message (object_method with the selector and seven values) to every value that is an
   object, unless the table's or the entry's flags have the bit 2 or 4, walking as the above do (the
   receivers may remove entries). Answers 0. The variadic form passes its first seven values. */
long hashtab_methodall(_hashtab *x, symbol *s, ...);
long hashtab_methodall_imp(_hashtab *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                           void *p7);

void hashtab_readonly(_hashtab *x, long readonly);
void hashtab_flags(_hashtab *x, long flags);
long hashtab_getflags(_hashtab *x);

/* Posts how the keys spread over the slots. */
void hashtab_print(_hashtab *x);

VORL_END_C

#endif
