// atomarray_internal.h: the atom-array calls that stay inside the system: the class, the locks, the
// forms without locking for callers that hold the lock already, and the storage rule.
#pragma once

#include "kernel/containers/atomarray_lock.h"
#include "kernel/containers/atomarray_nolock.h"
#include "kernel/containers/container_classes.h"
#include "kernel/containers/lock_scope.h"
#include "vorl/atomarray.h"
#include "vorl/object.h"

// The class destructor: drops the atoms (owned objects freed), frees the storage and the lock.
void atomarray_free(_atomarray *x);


vorl_err atomarray_getatoms64(_atomarray *x, int64_t *count, atom **atoms);
vorl_err atomarray_setatoms64(_atomarray *x, int64_t count, const atom *atoms);
// Copies whose held objects are cloned (cloneatoms).
vorl_err atomarray_cloneatoms(_atomarray *x, long *count, atom **atoms);
vorl_err atomarray_setindex(_atomarray *x, long index, const atom *a);
// Moves atoms by one place without changing the count: down over index (direction < 0) or up from
// index (direction > 0).
vorl_err atomarray_shift(_atomarray *x, long index, long direction);
// dispose, and the storage is freed too.
void atomarray_dispose_nolock_free(_atomarray *x);

namespace vorl::atomarray {

// The capacity the storage rule reaches from capacity for at least n atoms.
uint64_t grown_capacity(uint64_t capacity, uint64_t n);

// Replaces each held object by its answer to "object_clone"; one without an answer is logged and
// leaves a null object. Null objects stay as they are.
void clone_objects(atom *from, atom *to);

// Whether count atoms from atoms lie, at least partly, in the array's storage.
bool overlaps(const _atomarray *x, const atom *atoms, long count);

// Whether the atom holds an object that an owning array frees: type 4, a pointer and a method list.
// Inline: every pass that empties or replaces an owning array asks it of each atom.
inline bool holds_freeable(const atom &a) { return a.type == AT_OBJECT && a.value.obj && a.value.obj->method_ptr; }

}  // namespace vorl::atomarray

// Builds the table from character to six-bit value that decoding byte data from text reads, once;
// later calls do nothing.
void atomarray_initdecodingtable();
