// lock_scope.h: the read-write locking that the containers with an optional lock share: taking and
// releasing a lock that may be absent, and holding a container's lock for a scope through the
// container's own lock calls.
#pragma once

#include "vorl/systhread.h"

namespace vorl::containers {

// Each takes or releases the lock when there is one; the take calls answer the lock.
inline void *read_lock(systhread_rwlock lock)
{
    if (lock)
        systhread_rwlock_rdlock(lock);
    return lock;
}

inline void *write_lock(systhread_rwlock lock)
{
    if (lock)
        systhread_rwlock_wrlock(lock);
    return lock;
}

inline void read_unlock(systhread_rwlock lock)
{
    if (lock)
        systhread_rwlock_rdunlock(lock);
}

inline void write_unlock(systhread_rwlock lock)
{
    if (lock)
        systhread_rwlock_wrunlock(lock);
}

template <class T, void *(*Take)(T *), void (*Release)(T *)>
class LockScope {
public:
    explicit LockScope(T *x) : x_(x) { Take(x_); }
    ~LockScope() { Release(x_); }
    LockScope(const LockScope &) = delete;
    LockScope &operator=(const LockScope &) = delete;

private:
    T *x_;
};

}  // namespace vorl::containers
