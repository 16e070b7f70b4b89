// rwlock.cpp: read-write locks: the calls, each through the lock's operation table; the system lock
// (type 0), a platform read-write lock; and the light lock (type 1) for short, frequent sections, whose
// readers and writers announce themselves in atomic counts and spin, only writers excluding each other
// by a mutex.
#include <atomic>
#include <cstdint>
#include <immintrin.h>
#include <new>
#include <pthread.h>

#include "kernel/system/rwlock.h"
#include "vorl/sysmem.h"

// The read-write lock calls, each a call through the lock's operation table.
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

long systhread_rwlock_setspintime(systhread_rwlock lock, double spintime)
{
    return lock && lock->ops->setspintime ? lock->ops->setspintime(lock, spintime) : -1;
}

long systhread_rwlock_getspintime(systhread_rwlock lock, double *spintime)
{
    return lock && lock->ops->getspintime ? lock->ops->getspintime(lock, spintime) : -1;
}

// The system read-write lock (type 0), a platform read-write lock behind the table.
namespace {

struct SystemRwlock {
    vorl_systhread_rwlock head;
    pthread_rwlock_t rwlock;
};

pthread_rwlock_t *platform(systhread_rwlock lock) { return &reinterpret_cast<SystemRwlock *>(lock)->rwlock; }

}  // namespace

long systhread_pthread_rwlock_rdlock(systhread_rwlock lock) { return pthread_rwlock_rdlock(platform(lock)); }
long systhread_pthread_rwlock_tryrdlock(systhread_rwlock lock) { return pthread_rwlock_tryrdlock(platform(lock)); }
long systhread_pthread_rwlock_rdunlock(systhread_rwlock lock) { return pthread_rwlock_unlock(platform(lock)); }
long systhread_pthread_rwlock_wrlock(systhread_rwlock lock) { return pthread_rwlock_wrlock(platform(lock)); }
long systhread_pthread_rwlock_trywrlock(systhread_rwlock lock) { return pthread_rwlock_trywrlock(platform(lock)); }
long systhread_pthread_rwlock_wrunlock(systhread_rwlock lock) { return pthread_rwlock_unlock(platform(lock)); }
long systhread_pthread_rwlock_free(systhread_rwlock lock) { return pthread_rwlock_destroy(platform(lock)); }

namespace {

constexpr systhread_rwlock_ops system_ops = {
    systhread_pthread_rwlock_rdlock, systhread_pthread_rwlock_tryrdlock, systhread_pthread_rwlock_rdunlock,
    systhread_pthread_rwlock_wrlock, systhread_pthread_rwlock_trywrlock, systhread_pthread_rwlock_wrunlock,
    systhread_pthread_rwlock_free,   nullptr,                            nullptr,
};

}  // namespace

long vorl::system::new_system_rwlock(systhread_rwlock *out)
{
    auto *lock = static_cast<SystemRwlock *>(sysmem_newptrclear(sizeof(SystemRwlock)));
    if (!lock)
        return -1;
    lock->head.ops = &system_ops;
    int err = pthread_rwlock_init(&lock->rwlock, nullptr);
    if (err) {
        sysmem_freeptr(lock);
        return err;
    }
    *out = &lock->head;
    return 0;
}

// The light read-write lock (type 1) for short, frequent sections. Readers and writers
// announce themselves in atomic counts and spin; only writers exclude each other, by a mutex.
//
// A reader that finds a writer announced takes its own announcement back before it waits, and announces
// itself again once no writer is left. A writer waiting for the readers to leave therefore only waits
// for readers that really hold the lock, so a reader and a writer arriving together never wait on each
// other: the writer goes first. The counts use sequentially consistent operations: each side announces
// itself and then looks at the other's count, so at least one of the two sees the other.
//
// A thread that already reads under the lock may read again inside (a reader whose work comes back to
// the same lock): it joins at once, since a writer waiting for it to leave would otherwise wait for ever
// while it waits for the writer. Each thread keeps the locks it reads under, with their depths.
namespace {

struct HeldRead {
    const void *lock;
    int32_t depth;
};

constexpr int kHeldReads = 8;
thread_local HeldRead t_held_reads[kHeldReads];

HeldRead *held_read(const void *lock)
{
    for (HeldRead &h : t_held_reads)
        if (h.lock == lock)
            return &h;
    return nullptr;
}

// Notes a read taken by this thread; past the table's size a read is taken but not noted, so a read
// nested inside it waits as any reader does.
void note_read(const void *lock)
{
    if (HeldRead *h = held_read(lock)) {
        ++h->depth;
        return;
    }
    if (HeldRead *h = held_read(nullptr))
        *h = {lock, 1};
}

void forget_read(const void *lock)
{
    if (HeldRead *h = held_read(lock); h && --h->depth == 0)
        h->lock = nullptr;
}

struct LiteRwlock {
    vorl_systhread_rwlock head;
    std::atomic<double> spintime;  // milliseconds; 0 or less waits for ever
    std::atomic<int32_t> readers;
    std::atomic<int32_t> writers;
    systhread_mutex writers_mutex;
};

LiteRwlock *lite(systhread_rwlock lock) { return reinterpret_cast<LiteRwlock *>(lock); }

// Spins until the count is 0 and answers true, or answers false once the lock's spin time (read again
// on every pass, since it may change meanwhile) has passed since start.
bool wait_for_zero(const LiteRwlock *lock, const std::atomic<int32_t> &count, double start)
{
    while (count.load() != 0) {
        double spintime = lock->spintime.load(std::memory_order_relaxed);
        if (spintime > 0 && steadyclock_gettime() - start > spintime)
            return false;
        _mm_pause();
    }
    return true;
}

// Announces a reader: true when no writer is announced, so the reader holds the lock; otherwise the
// announcement is taken back.
bool try_read(LiteRwlock *lock)
{
    lock->readers.fetch_add(1);
    if (lock->writers.load() == 0)
        return true;
    lock->readers.fetch_sub(1);
    return false;
}

// Takes a writer's announcement back and lets the next writer in.
void release_write(LiteRwlock *lock)
{
    lock->writers.fetch_sub(1);
    systhread_mutex_unlock(lock->writers_mutex);
}

// With the writers' mutex held: announces the writer and waits for the readers to leave (or, with no
// wait, only looks); on failure everything is taken back, the mutex included.
bool claim_write(LiteRwlock *lock, bool wait)
{
    lock->writers.fetch_add(1);
    if (wait ? wait_for_zero(lock, lock->readers, steadyclock_gettime()) : lock->readers.load() == 0)
        return true;
    release_write(lock);
    return false;
}

// A read nested in one this thread holds joins it at once.
bool join_held_read(LiteRwlock *lock)
{
    HeldRead *h = held_read(lock);
    if (!h)
        return false;
    lock->readers.fetch_add(1);
    ++h->depth;
    return true;
}

}  // namespace

long systhread_lite_rwlock_rdlock(systhread_rwlock x)
{
    LiteRwlock *lock = lite(x);
    if (!lock)
        return -1;
    if (join_held_read(lock))
        return 0;
    if (try_read(lock)) {
        note_read(lock);
        return 0;
    }
    const double start = steadyclock_gettime();
    for (;;) {
        if (!wait_for_zero(lock, lock->writers, start))
            return -1;
        if (try_read(lock)) {
            note_read(lock);
            return 0;
        }
    }
}

long systhread_lite_rwlock_tryrdlock(systhread_rwlock x)
{
    LiteRwlock *lock = lite(x);
    if (!lock)
        return -1;
    if (join_held_read(lock))
        return 0;
    if (!try_read(lock))
        return -1;
    note_read(lock);
    return 0;
}

long systhread_lite_rwlock_rdunlock(systhread_rwlock x)
{
    LiteRwlock *lock = lite(x);
    if (!lock)
        return -1;
    forget_read(lock);
    lock->readers.fetch_sub(1);
    return 0;
}

long systhread_lite_rwlock_wrlock(systhread_rwlock x)
{
    LiteRwlock *lock = lite(x);
    if (!lock)
        return -1;
    systhread_mutex_lock(lock->writers_mutex);
    return claim_write(lock, true) ? 0 : -1;
}

long systhread_lite_rwlock_trywrlock(systhread_rwlock x)
{
    LiteRwlock *lock = lite(x);
    if (!lock || systhread_mutex_trylock(lock->writers_mutex))
        return -1;
    return claim_write(lock, false) ? 0 : -1;
}

long systhread_lite_rwlock_wrunlock(systhread_rwlock x)
{
    LiteRwlock *lock = lite(x);
    if (!lock)
        return -1;
    release_write(lock);
    return 0;
}

long systhread_lite_rwlock_free(systhread_rwlock x)
{
    LiteRwlock *lock = lite(x);
    if (!lock)
        return -1;
    systhread_mutex_free(lock->writers_mutex);
    lock->~LiteRwlock();
    return 0;
}

long systhread_lite_rwlock_setspintime(systhread_rwlock x, double spintime)
{
    LiteRwlock *lock = lite(x);
    if (!lock)
        return -1;
    lock->spintime.store(spintime, std::memory_order_relaxed);
    return 0;
}

long systhread_lite_rwlock_getspintime(systhread_rwlock x, double *spintime)
{
    LiteRwlock *lock = lite(x);
    if (!lock || !spintime)
        return -1;
    *spintime = lock->spintime.load(std::memory_order_relaxed);
    return 0;
}

namespace {

constexpr systhread_rwlock_ops lite_ops = {
    systhread_lite_rwlock_rdlock,       systhread_lite_rwlock_tryrdlock, systhread_lite_rwlock_rdunlock,
    systhread_lite_rwlock_wrlock,       systhread_lite_rwlock_trywrlock, systhread_lite_rwlock_wrunlock,
    systhread_lite_rwlock_free,         systhread_lite_rwlock_setspintime,
    systhread_lite_rwlock_getspintime,
};

}  // namespace

long vorl::system::new_lite_rwlock(systhread_rwlock *out)
{
    void *block = sysmem_newptrclear(sizeof(LiteRwlock));
    if (!block)
        return -1;
    auto *lock = new (block) LiteRwlock{{&lite_ops}, {0.0}, {0}, {0}, nullptr};
    long err = systhread_mutex_new(&lock->writers_mutex, SYSTHREAD_MUTEX_NORMAL);
    if (err) {
        lock->~LiteRwlock();
        sysmem_freeptr(block);
        return err;
    }
    *out = &lock->head;
    return 0;
}
