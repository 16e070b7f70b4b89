// mutex.cpp: mutexes (including the lazily made one of systhread_mutex_newlock), condition variables
// used with them, and named semaphores shared between processes.
#include <atomic>
#include <errno.h>
#include <fcntl.h>

#include "kernel/system/mutex.h"
#include "kernel/system/threads.h"
#include "vorl/sysmem.h"
#include "vorl/syssem.h"

// Mutexes, including the lazily made one of systhread_mutex_newlock.
namespace vorl::system {

// Record needs a pthread_mutex_t member named mutex. A failed pthread_mutex_init frees the block
// before returning, so the caller has nothing to clean up.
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
    // An initialised mutex no longer depends on its attributes, so they are destroyed on success
    // and failure alike.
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

// The template bodies are visible only in this source file, so other files link against these
// instantiations. A new record type needs its own pair here.
template long new_mutex_record(vorl_systhread_mutex **, int);
template long new_mutex_record(vorl_critical **, int);
template void free_mutex_record(vorl_systhread_mutex *);
template void free_mutex_record(vorl_critical *);

}  // namespace vorl::system

namespace {

// Recursive wins when both bits are set. With neither, a thread that locks a mutex it already
// holds deadlocks.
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
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // initialised mutex behind it.
    systhread_mutex mutex = field.load(std::memory_order_acquire);
    if (!mutex) {
        long err = 0;
        systhread_mutex_lock(s_systhread_newlock_mutex);
        // Two threads may both have read null above. The second to get the creation lock finds the
        // first one's mutex here and makes none of its own; its flags are then ignored.
        mutex = field.load(std::memory_order_relaxed);
        if (!mutex) {
            err = systhread_mutex_new(&mutex, flags);
            // After a failed creation this stores null again, so a later call retries.
            field.store(mutex, std::memory_order_release);
        }
        // Released before the new mutex is locked, so a long wait for that one does not hold up
        // creation elsewhere.
        systhread_mutex_unlock(s_systhread_newlock_mutex);
        if (!mutex)
            return err;
    }
    return systhread_mutex_lock(mutex);
}

long systhread_mutex_lock(systhread_mutex mutex) { return mutex ? pthread_mutex_lock(&mutex->mutex) : -1; }

long systhread_mutex_unlock(systhread_mutex mutex) { return mutex ? pthread_mutex_unlock(&mutex->mutex) : -1; }

// A mutex that is already held gives EBUSY, not -1.
long systhread_mutex_trylock(systhread_mutex mutex) { return mutex ? pthread_mutex_trylock(&mutex->mutex) : -1; }

// The handle comes by value, so the caller's field keeps the old pointer. It must be nulled before
// systhread_mutex_newlock can make a new mutex there.
long systhread_mutex_free(systhread_mutex mutex)
{
    vorl::system::free_mutex_record(mutex);
    return 0;
}

// Condition variables, used with the mutexes of this layer.
long systhread_cond_new(systhread_cond *pcond, long)
{
    if (!pcond)
        return -1;
    auto *cond = static_cast<systhread_cond>(sysmem_newptrclear(sizeof(vorl_systhread_cond)));
    *pcond = nullptr;
    if (!cond)
        return -1;
    int err = pthread_cond_init(&cond->cond, nullptr);
    if (err) {
        sysmem_freeptr(cond);
        return err;
    }
    *pcond = cond;
    return 0;
}

long systhread_cond_free(systhread_cond cond)
{
    if (cond) {
        pthread_cond_destroy(&cond->cond);
        sysmem_freeptr(cond);
    }
    return 0;
}

// The caller must hold the mutex. Wakeups can be spurious, so the awaited condition has to be
// tested again in a loop.
long systhread_cond_wait(systhread_cond cond, systhread_mutex mutex)
{
    return cond && mutex ? pthread_cond_wait(&cond->cond, &mutex->mutex) : -1;
}

long systhread_cond_signal(systhread_cond cond) { return cond ? pthread_cond_signal(&cond->cond) : -1; }
long systhread_cond_broadcast(systhread_cond cond) { return cond ? pthread_cond_broadcast(&cond->cond) : -1; }

// Named semaphores, shared between processes by name.
namespace {

long open_result(syssem *psem, syssem sem)
{
    if (sem == SEM_FAILED)
        return -1;
    *psem = sem;
    return 0;
}

}  // namespace

long syssem_create(syssem *psem, const char *name, long, long value)
{
    if (!psem || !name)
        return -1;
    *psem = nullptr;
    // With O_CREAT alone, sem_open would open an existing semaphore and ignore value. Removing the
    // name first gives a new one; processes that have the old one open keep using that. A missing
    // name is no error here.
    sem_unlink(name);
    // A negative value fails: -1 becomes 4294967295, above the largest count a semaphore may hold.
    return open_result(psem, sem_open(name, O_CREAT, 0666, static_cast<unsigned>(value)));
}

long syssem_open(syssem *psem, const char *name, long)
{
    if (!psem || !name)
        return -1;
    *psem = nullptr;
    return open_result(psem, sem_open(name, 0));
}

// Closes this process's use only; the name stays until it is unlinked.
long syssem_close(syssem sem)
{
    if (!sem)
        return 0;
    return sem_close(sem) ? -1 : 0;
}

long syssem_wait(syssem sem)
{
    if (!sem)
        return -1;
    int err;
    // A signal handler can interrupt the wait without the count having been taken, so it starts
    // again.
    while ((err = sem_wait(sem)) != 0 && errno == EINTR) {
    }
    return err ? -1 : 0;
}

// -1 covers both a count of zero and a real error.
long syssem_trywait(syssem sem) { return sem && sem_trywait(sem) == 0 ? 0 : -1; }
long syssem_post(syssem sem) { return sem && sem_post(sem) == 0 ? 0 : -1; }
