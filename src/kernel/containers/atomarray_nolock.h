// atomarray_nolock.h: the atom-array edits for callers that already hold the array's lock (taken with
// atomarray_lock.h), such as the array objects, which lock their inputs and outputs for a whole
// operation, and the storage calls that size an array without its lock.
#pragma once

#include "kernel/containers/atomarray_lock.h"
#include "vorl/atomarray.h"

vorl_err atomarray_setatoms_nolock(_atomarray *x, long count, const atom *atoms);
// The body of every set form: the selector (when given) then copies of the atoms, cloned on request.
vorl_err atomarray_setatoms_impl_nolock(_atomarray *x, symbol *selector, long count, const atom *atoms, long clone);
vorl_err atomarray_setindex_nolock(_atomarray *x, long index, const atom *a);
void atomarray_appendatoms_nolock(_atomarray *x, long count, const atom *atoms);
void atomarray_prependatoms_nolock(_atomarray *x, long count, const atom *atoms);
void atomarray_insertatom_atindex_nolock(_atomarray *x, long index, const atom *a);
// Removes the atom at the index; with free, an object it holds is freed.
void atomarray_deleteindex_nolock(_atomarray *x, long index, long free);
void atomarray_dispose_nolock(_atomarray *x);
// Room for at least n atoms; a smaller n cuts the count to n. Takes the lock.
vorl_err atomarray_reserve(_atomarray *x, long n);
// Storage cut to the count. Takes the lock.
vorl_err atomarray_shrink(_atomarray *x);
// The storage rule: room for n atoms (capacity doubling up to 1048576 atoms, then growing by 1048576),
// the old contents dropped unless keep; the count becomes n with setcount or when n is below it.
// 0, or -4 when the block cannot be had.
vorl_err atomarray_realloc_nolock(_atomarray *x, long n, long setcount, long keep);
