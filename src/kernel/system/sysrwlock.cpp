// sysrwlock.cpp: the read-write lock calls, each a call through the lock's operation table.
#include "kernel/system/sysrwlock.h"

#include "vorl/sysmem.h"

// Chooses an implementation when the lock is made; afterwards each call goes through the operation
// table that the lock points to, so callers use both kinds alike. The out pointer is cleared
// before the type is looked at, so an unknown type returns -1 and leaves null. The other calls
// answer a null lock with -1.
long systhread_rwlock_new(systhread_rwlock *plock, long type)
{
    if (!plock)
        return -1;
    *plock = nullptr;
    switch (type) {
    case SYSTHREAD_RWLOCK_SYSTEM:
        return vorl::system::new_system_rwlock(plock);
    case SYSTHREAD_RWLOCK_LITE:
        return vorl::system::new_lite_rwlock(plock);
    default:
        return -1;
    }
}

long systhread_rwlock_free(systhread_rwlock lock)
{
    if (!lock)
        return -1;
    // The table is reached through the lock, so this must run before the block is released. The
    // block goes even when the operation reports an error.
    long err = lock->ops->free(lock);
    sysmem_freeptr(lock);
    return err;
}

long systhread_rwlock_rdlock(systhread_rwlock lock) { return lock ? lock->ops->rdlock(lock) : -1; }
long systhread_rwlock_tryrdlock(systhread_rwlock lock) { return lock ? lock->ops->tryrdlock(lock) : -1; }
long systhread_rwlock_rdunlock(systhread_rwlock lock) { return lock ? lock->ops->rdunlock(lock) : -1; }
long systhread_rwlock_wrlock(systhread_rwlock lock) { return lock ? lock->ops->wrlock(lock) : -1; }
long systhread_rwlock_trywrlock(systhread_rwlock lock) { return lock ? lock->ops->trywrlock(lock) : -1; }
long systhread_rwlock_wrunlock(systhread_rwlock lock) { return lock ? lock->ops->wrunlock(lock) : -1; }

// The spin time entries may be null in a table; such a lock answers -1.
long systhread_rwlock_setspintime(systhread_rwlock lock, double spintime)
{
    return lock && lock->ops->setspintime ? lock->ops->setspintime(lock, spintime) : -1;
}

long systhread_rwlock_getspintime(systhread_rwlock lock, double *spintime)
{
    return lock && lock->ops->getspintime ? lock->ops->getspintime(lock, spintime) : -1;
}
