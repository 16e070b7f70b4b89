// qelem.h: the qelem record and the main queue it sits in (a singly linked list from a stub
// head, with a pointer to its last element, guarded by the qelem lock, made on first use), the queue
// state other parts read and the scheduler's part of the kernel's start.
#pragma once

#include <atomic>
#include <cstdint>

#include "vorl/qelem.h"
#include "vorl/systhread.h"

// Qelem.h (kernel): the qelem record and the main queue it sits in: a singly linked list from a stub
// head, with a pointer to its last element, guarded by the qelem lock (made on first use).
struct qelem {
    qelem *next;      // queue link
    void *argument;   // the payload, passed to the function
    method function;
    int16_t queued;
    void *owner;      // freeing this object takes the qelem out of the queue
};

extern qelem g_sched_qstub;
extern qelem *g_sched_lastq;
extern systhread_mutex g_qelem_critical;

// Records the owner (bound to the symbol "qelem_setowner").
void qelem_setowner(qelem *q, void *owner);

namespace vorl::sched {

// Holds the qelem lock, made on first use; unlock() releases it early.
class QueueLock {
public:
    QueueLock();
    ~QueueLock();
    QueueLock(const QueueLock &) = delete;
    QueueLock &operator=(const QueueLock &) = delete;
    void lock();
    void unlock();

private:
    bool held_ = false;
};

// Asks the main thread for a queue pass through the installed hook, when there is one.
void trigger_dequeue();

// Takes the queued element that follows prev out of the queue (the lock held); answers it.
qelem *unlink_after(qelem *prev);

// Takes every queued element owned by the object out of the main queue and frees the deferred calls
// among their payloads; the freeing routine calls it for an object that owns qelems.
void purge_owned_qelems(void *owner);

}  // namespace vorl::sched

// The scheduler's part of the kernel's start and the queue state other parts read.
// The pass number: 1 at start, incremented by every pass of the main queue.
extern std::atomic<long> g_vorl_serialno;
// Qelems run per main-queue pass (100 by default).
extern std::atomic<long> s_sched_qthrottle;

// The "sched_init" step of the kernel's start: binds "sched_disablequeue" to sched_disablequeue.
void sched_init();
