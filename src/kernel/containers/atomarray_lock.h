// atomarray_lock.h: an atom array's read-write lock, made with the array and taken and held for a
// scope, for code outside the kernel that reads or rewrites an array's atoms in place (the JSON text
// forms, the array objects).
#pragma once

#include "kernel/containers/lock_scope.h"
#include "vorl/atomarray.h"

// A new array with the flags already applied: one that is shared as soon as it is made (registered
// by name) has its lock before another thread can find it, since the lock is no atomic field.
_atomarray *atomarray_newflags(long count, const atom *atoms, long flags);

// The lock taken, or null when the array has none.
void *atomarray_rdlock(_atomarray *x);
void *atomarray_wrlock(_atomarray *x);
void atomarray_rdunlock(_atomarray *x);
void atomarray_wrunlock(_atomarray *x);

namespace vorl::atomarray {

// Takes the array's read or write lock for a scope when it has one.
using ReadLock = vorl::containers::LockScope<_atomarray, atomarray_rdlock, atomarray_rdunlock>;
using WriteLock = vorl::containers::LockScope<_atomarray, atomarray_wrlock, atomarray_wrunlock>;

}  // namespace vorl::atomarray
