// qelem.h (kernel): the qelem record and the main queue it sits in: a singly linked list from a stub
// head, with a pointer to its last element, guarded by the qelem lock (made on first use).
#pragma once

#include <cstdint>

#include "vorl/qelem.h"
#include "vorl/systhread.h"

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
