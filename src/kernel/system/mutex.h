// mutex.h: the records behind systhread_mutex, critical and systhread_cond, shared by the files that
// lock them, the one routine that makes a zeroed, initialised mutex record, and a guard that holds a
// mutex for the length of a scope, so that no return path leaves it locked (a null mutex is not locked).
#pragma once

#include <pthread.h>

#include "vorl/systhread.h"

struct vorl_systhread_mutex {
    pthread_mutex_t mutex;
};

struct vorl_critical {
    pthread_mutex_t mutex;
};

struct vorl_systhread_cond {
    pthread_cond_t cond;
};

namespace vorl::system {

// Allocates a zeroed Record (a pointer block) and initialises its mutex with the pthread mutex type.
// On failure *out is null and the result is the platform's error, or -1 when nothing was allocated.
template <class Record>
long new_mutex_record(Record **out, int type);

// Destroys the record's mutex and frees the record; null does nothing.
template <class Record>
void free_mutex_record(Record *record);

}  // namespace vorl::system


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
