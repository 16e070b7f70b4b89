/* atomarray.h: the atom array, a growable list of atoms that is itself an object (class "atomarray"):
   the value dictionaries keep for a key with several atoms and the general way to hand a list of
   atoms around by one pointer. It may own the objects its atoms hold, and may carry a read-write lock
   so that threads can share it. Counts are signed 64-bit.
   Implemented by the kernel layer. */
#ifndef VORL_ATOMARRAY_H
#define VORL_ATOMARRAY_H

#include "vorl/object.h"

VORL_BEGIN_C

/* Flags. */
enum {
    ATOMARRAY_FLAG_FREECHILDREN = 1, /* owns the objects its object atoms hold */
    ATOMARRAY_FLAG_USELOCK = 2       /* has a read-write lock */
};

typedef struct _atomarray {
    object ob;
    int64_t count;      /* atoms in use */
    atom *atoms;        /* a memory block of capacity atoms, or null */
    uint64_t flags;
    uint64_t capacity;  /* atoms the block holds; only atomarray_shrink lowers it */
    void *lock;         /* a read-write lock while ATOMARRAY_FLAG_USELOCK is set, else null */
} _atomarray;

/* Copies of the atoms, or count atoms of the long 0 when atoms is null; null when no object can be
   had (an array whose storage cannot be had is empty). */
_atomarray *atomarray_new(long count, const atom *atoms);
/* Stores the flags; ATOMARRAY_FLAG_USELOCK makes a lock, its absence frees one. */
void atomarray_flags(_atomarray *x, long flags);
long atomarray_getflags(_atomarray *x);

/* Reading. getatoms hands out the array's own storage, valid until the array next changes. */
long atomarray_getsize(_atomarray *x);
vorl_err atomarray_getatoms(_atomarray *x, long *count, atom **atoms);
vorl_err atomarray_getindex(_atomarray *x, long index, atom *out);
/* Into the caller's array when *count and *atoms are both given (at most *count atoms), else into a
   new block of all the atoms that the caller frees with sysmem_freeptr; an empty array then gives
   null, 0 and -1. */
vorl_err atomarray_copyatoms(_atomarray *x, long *count, atom **atoms);
/* Into the caller's array only when it holds all the atoms, else into a new block, which *allocated
   then reports. */
vorl_err atomarray_copyatoms_alloc(_atomarray *x, long *count, atom **atoms, char *allocated);
/* A new array, flags 0, sharing the held objects. */
_atomarray *atomarray_duplicate(_atomarray *x);
/* A new array with the source's flags (a lock of its own) whose held objects are clones. */
_atomarray *atomarray_clone(_atomarray *x);
vorl_err atomarray_clone_to_existing(_atomarray *source, _atomarray *destination);
/* Calls fn(pointer to atom i, arg) for each atom, without the lock during the call: fn may change
   the array, whose count is read again after each call. */
void atomarray_funall(_atomarray *x, method fn, void *arg);
/* 1 when the atom holds an object of the class "atomarray". */
long atomisatomarray(const atom *a);

/* Changing. The set forms replace the contents with copies; an owning array frees the objects it
   drops (never one that the new contents hold again). */
vorl_err atomarray_setatoms(_atomarray *x, long count, const atom *atoms);
vorl_err atomarray_setatoms_gimme(_atomarray *x, symbol *selector, long count, const atom *atoms);
vorl_err atomarray_setatoms_clone(_atomarray *x, long count, const atom *atoms);
vorl_err atomarray_appendatom(_atomarray *x, const atom *a);
vorl_err atomarray_appendatoms(_atomarray *x, long count, const atom *atoms);
void atomarray_prependatom(_atomarray *x, const atom *a);
void atomarray_prependatoms(_atomarray *x, long count, const atom *atoms);
/* An index from 0 to the count; other indexes do nothing. */
void atomarray_insertatom_atindex(_atomarray *x, long index, const atom *a);
/* Removes the atom at the index without freeing what it holds. */
void atomarray_chuckindex(_atomarray *x, long index);
/* Empties the array keeping its storage; dispose also frees the owned objects first. */
void atomarray_clear(_atomarray *x);
void atomarray_dispose(_atomarray *x);

VORL_END_C

#endif
