// rwlock.h: the layout of a read-write lock, for code that calls the lock's operations directly. A
// lock is a pointer block whose first word points to the operation table of its type; the type's own
// state follows that word.
#pragma once

#include "vorl/systhread.h"

struct systhread_rwlock_ops {
    long (*rdlock)(systhread_rwlock lock);
    long (*tryrdlock)(systhread_rwlock lock);
    long (*rdunlock)(systhread_rwlock lock);
    long (*wrlock)(systhread_rwlock lock);
    long (*trywrlock)(systhread_rwlock lock);
    long (*wrunlock)(systhread_rwlock lock);
    long (*free)(systhread_rwlock lock);
    long (*setspintime)(systhread_rwlock lock, double spintime);  // null for system locks
    long (*getspintime)(systhread_rwlock lock, double *spintime); // null for system locks
};

struct vorl_systhread_rwlock {
    const systhread_rwlock_ops *ops;
};

namespace vorl::system {

// Make a lock of each type in *out (null on failure) and answer the platform's result.
long new_system_rwlock(systhread_rwlock *out);
long new_lite_rwlock(systhread_rwlock *out);

}  // namespace vorl::system
