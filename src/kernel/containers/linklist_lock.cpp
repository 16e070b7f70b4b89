// linklist_lock.cpp: a list's lock: a normal mutex in a 64-byte block or a read-write lock, made with
// the list and taken for reading or writing by every operation that needs it.
#include <pthread.h>

#include "kernel/containers/linklist_detail.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace vorl::containers {

namespace {

constexpr int64_t locktype_mutex = 0;
constexpr int64_t locktype_rwlock = 1;
constexpr size_t mutex_block_size = 64;
// A pthread_mutex_t larger than the fixed block would let pthread_mutex_init write past its end,
// so such a platform fails to compile.
static_assert(sizeof(pthread_mutex_t) <= mutex_block_size);

pthread_mutex_t *new_mutex()
{
    auto *mutex = static_cast<pthread_mutex_t *>(sysmem_newptrclear(mutex_block_size));
    // pthread_mutex_init answers nonzero on failure; the block is then given back, and the caller
    // sees the same null as when memory runs out.
    if (mutex && pthread_mutex_init(mutex, nullptr)) {
        sysmem_freeptr(mutex);
        return nullptr;
    }
    return mutex;
}

}  // namespace

void ListLock::lock()
{
    void *lock = shared(x_->lock).load(std::memory_order_acquire);
    if (!lock)
        return;
    // A read-write lock is taken whatever readonly says; only a mutex is skipped when readonly is
    // nonzero.
    if (x_->locktype == locktype_rwlock) {
        auto *rwlock = static_cast<systhread_rwlock>(lock);
        if (access_ == Access::read)
            systhread_rwlock_rdlock(rwlock);
        else
            systhread_rwlock_wrlock(rwlock);
    } else if (x_->locktype == locktype_mutex && !shared(x_->readonly).load(std::memory_order_relaxed)) {
        pthread_mutex_lock(static_cast<pthread_mutex_t *>(lock));
    } else {
        return;
    }
    // Set only once a lock is really taken, so unlock() releases exactly that one even if readonly
    // changes in between.
    held_ = lock;
}

// A second call in a row does nothing, since held_ is cleared; a walk can therefore unlock early
// and lock again through the same object.
void ListLock::unlock()
{
    if (!held_)
        return;
    if (x_->locktype == locktype_rwlock) {
        auto *rwlock = static_cast<systhread_rwlock>(held_);
        if (access_ == Access::read)
            systhread_rwlock_rdunlock(rwlock);
        else
            systhread_rwlock_wrunlock(rwlock);
    } else {
        pthread_mutex_unlock(static_cast<pthread_mutex_t *>(held_));
    }
    held_ = nullptr;
}

// Answers false only when creating a lock failed; a locktype other than 0 or 1 needs none and
// counts as success.
bool make_lock(_linklist *x)
{
    void *lock = nullptr;
    if (x->locktype == locktype_mutex) {
        lock = new_mutex();
    } else if (x->locktype == locktype_rwlock) {
        systhread_rwlock rwlock = nullptr;
        if (systhread_rwlock_new(&rwlock, SYSTHREAD_RWLOCK_SYSTEM) == 0)
            lock = rwlock;
    } else {
        return true;
    }
    // Pairs with the acquire load in lock(): a thread that sees the pointer also sees the
    // initialised lock behind it.
    shared(x->lock).store(lock, std::memory_order_release);
    return lock != nullptr;
}

void free_lock(_linklist *x)
{
    // The exchange hands the pointer to one caller only, so a repeated call finds null and frees
    // nothing twice. locktype must still be what it was in make_lock, as it picks the way to free.
    void *lock = shared(x->lock).exchange(nullptr, std::memory_order_acq_rel);
    if (!lock)
        return;
    if (x->locktype == locktype_rwlock) {
        systhread_rwlock_free(static_cast<systhread_rwlock>(lock));
    } else {
        pthread_mutex_destroy(static_cast<pthread_mutex_t *>(lock));
        sysmem_freeptr(lock);
    }
}

}  // namespace vorl::containers
