// sysmutex.cpp: mutexes, including the lazily made one of systhread_mutex_newlock.
#include "kernel/system/sysmutex.h"

#include <atomic>

#include "kernel/system/threadmarks.h"
#include "vorl/sysmem.h"

namespace vorl::system {

template <class Record>
long new_mutex_record(Record **out, int type)
{
    auto *record = static_cast<Record *>(sysmem_newptrclear(sizeof(Record)));
    *out = nullptr;
    if (!record)
        return -1;
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, type);
    int err = pthread_mutex_init(&record->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    if (err) {
        sysmem_freeptr(record);
        return err;
    }
    *out = record;
    return 0;
}

template <class Record>
void free_mutex_record(Record *record)
{
    if (!record)
        return;
    pthread_mutex_destroy(&record->mutex);
    sysmem_freeptr(record);
}

template long new_mutex_record(vorl_systhread_mutex **, int);
template long new_mutex_record(vorl_critical **, int);
template void free_mutex_record(vorl_systhread_mutex *);
template void free_mutex_record(vorl_critical *);

}  // namespace vorl::system

namespace {

int mutex_type(long flags)
{
    if (flags & SYSTHREAD_MUTEX_RECURSIVE)
        return PTHREAD_MUTEX_RECURSIVE;
    if (flags & SYSTHREAD_MUTEX_ERRORCHECK)
        return PTHREAD_MUTEX_ERRORCHECK;
    return PTHREAD_MUTEX_NORMAL;
}

}  // namespace

long systhread_mutex_new(systhread_mutex *pmutex, long flags)
{
    if (!pmutex)
        return -1;
    return vorl::system::new_mutex_record(pmutex, mutex_type(flags));
}

long systhread_mutex_newlock(systhread_mutex *pmutex, long flags)
{
    if (!pmutex)
        return -1;
    // The caller's field is read without the creation lock, so every access to it here is atomic.
    std::atomic_ref<systhread_mutex> field(*pmutex);
    systhread_mutex mutex = field.load(std::memory_order_acquire);
    if (!mutex) {
        long err = 0;
        systhread_mutex_lock(s_systhread_newlock_mutex);
        mutex = field.load(std::memory_order_relaxed);
        if (!mutex) {
            err = systhread_mutex_new(&mutex, flags);
            field.store(mutex, std::memory_order_release);
        }
        systhread_mutex_unlock(s_systhread_newlock_mutex);
        if (!mutex)
            return err;
    }
    return systhread_mutex_lock(mutex);
}

long systhread_mutex_lock(systhread_mutex mutex) { return mutex ? pthread_mutex_lock(&mutex->mutex) : -1; }

long systhread_mutex_unlock(systhread_mutex mutex) { return mutex ? pthread_mutex_unlock(&mutex->mutex) : -1; }

long systhread_mutex_trylock(systhread_mutex mutex) { return mutex ? pthread_mutex_trylock(&mutex->mutex) : -1; }

long systhread_mutex_free(systhread_mutex mutex)
{
    vorl::system::free_mutex_record(mutex);
    return 0;
}
