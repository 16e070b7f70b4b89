// mutex_guard.h: holds a systhread mutex for the length of a scope, so that no return path leaves it
// locked. A null mutex is not locked.
#pragma once

#include "vorl/systhread.h"

namespace vorl::system {

class MutexGuard {
public:
    explicit MutexGuard(systhread_mutex mutex) : mutex_(mutex) { systhread_mutex_lock(mutex_); }
    ~MutexGuard() { systhread_mutex_unlock(mutex_); }
    MutexGuard(const MutexGuard &) = delete;
    MutexGuard &operator=(const MutexGuard &) = delete;

private:
    systhread_mutex mutex_;
};

}  // namespace vorl::system
