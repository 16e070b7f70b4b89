// string_lock.cpp: the read-write lock of a thread-safe string, taken and released; a string without
// one takes nothing.
#include "kernel/containers/string_object_internal.h"

namespace {

systhread_rwlock lock_of(_string *x)
{
    return x && (x->flags & STRING_FLAG_LOCKED) ? static_cast<systhread_rwlock>(x->lock) : nullptr;
}

}  // namespace

namespace vorl::strings {

void give_lock(_string *x)
{
    systhread_rwlock lock = nullptr;
    systhread_rwlock_new(&lock, SYSTHREAD_RWLOCK_SYSTEM);
    x->lock = lock;
    if (lock)
        x->flags |= STRING_FLAG_LOCKED;
    else
        x->flags &= ~STRING_FLAG_LOCKED;
}

}  // namespace vorl::strings

void *string_rdlock(_string *x) { return vorl::containers::read_lock(lock_of(x)); }

void *string_wrlock(_string *x) { return vorl::containers::write_lock(lock_of(x)); }

void string_rdunlock(_string *x) { vorl::containers::read_unlock(lock_of(x)); }

void string_wrunlock(_string *x) { vorl::containers::write_unlock(lock_of(x)); }
