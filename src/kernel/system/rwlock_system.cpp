// rwlock_system.cpp: the system read-write lock (type 0), a platform read-write lock behind the table.
#include <pthread.h>

#include "kernel/system/sysrwlock.h"
#include "vorl/sysmem.h"

namespace {

// The head must stay the first member: callers hold a pointer to it, and platform() casts that
// pointer back to the whole record.
struct SystemRwlock {
    vorl_systhread_rwlock head;
    pthread_rwlock_t rwlock;
};

// Does not check for null; the systhread_rwlock calls do so before they go through the table.
pthread_rwlock_t *platform(systhread_rwlock lock) { return &reinterpret_cast<SystemRwlock *>(lock)->rwlock; }

}  // namespace

// These functions pass on the pthread result: 0, or a positive error number rather than -1.
long systhread_pthread_rwlock_rdlock(systhread_rwlock lock) { return pthread_rwlock_rdlock(platform(lock)); }
long systhread_pthread_rwlock_tryrdlock(systhread_rwlock lock) { return pthread_rwlock_tryrdlock(platform(lock)); }
long systhread_pthread_rwlock_rdunlock(systhread_rwlock lock) { return pthread_rwlock_unlock(platform(lock)); }
long systhread_pthread_rwlock_wrlock(systhread_rwlock lock) { return pthread_rwlock_wrlock(platform(lock)); }
long systhread_pthread_rwlock_trywrlock(systhread_rwlock lock) { return pthread_rwlock_trywrlock(platform(lock)); }
// The same call as for readers, as pthread_rwlock_unlock releases whichever kind of hold the
// thread has.
long systhread_pthread_rwlock_wrunlock(systhread_rwlock lock) { return pthread_rwlock_unlock(platform(lock)); }
// Ends only the platform lock; systhread_rwlock_free releases the memory afterwards.
long systhread_pthread_rwlock_free(systhread_rwlock lock) { return pthread_rwlock_destroy(platform(lock)); }

namespace {

// Entries follow the table's field order. The two nulls make the spin time calls answer -1.
constexpr systhread_rwlock_ops system_ops = {
    systhread_pthread_rwlock_rdlock, systhread_pthread_rwlock_tryrdlock, systhread_pthread_rwlock_rdunlock,
    systhread_pthread_rwlock_wrlock, systhread_pthread_rwlock_trywrlock, systhread_pthread_rwlock_wrunlock,
    systhread_pthread_rwlock_free,   nullptr,                            nullptr,
};

}  // namespace

// Writes out only on success; systhread_rwlock_new has already set it to null.
long vorl::system::new_system_rwlock(systhread_rwlock *out)
{
    auto *lock = static_cast<SystemRwlock *>(sysmem_newptrclear(sizeof(SystemRwlock)));
    if (!lock)
        return -1;
    lock->head.ops = &system_ops;
    int err = pthread_rwlock_init(&lock->rwlock, nullptr);
    // The platform lock was never initialised here, so the block is freed without destroying it.
    if (err) {
        sysmem_freeptr(lock);
        return err;
    }
    *out = &lock->head;
    return 0;
}
