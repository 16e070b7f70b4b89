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

extern systhread_mutex g_qelem_critical;

// Records the owner (bound to the symbol "##qelem_setowner##").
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

// A queue of qelems: a singly linked list from a stub head with a pointer to its last element (the
// stub while empty). Every use holds the qelem lock.
struct QelemQueue {
    qelem stub{};
    qelem *last = &stub;

    qelem *first() const { return stub.next; }
    // Marks q queued and links it at the tail or the head.
    void append(qelem *q);
    void push_front(qelem *q);
    // Queues q at the tail unless it is queued (front false), or moves or puts it at the head.
    void place(qelem *q, bool front);
    // Takes the element that follows prev out, marking it not queued; answers it.
    qelem *unlink_after(qelem *prev);
    // Takes q out when it is in this queue; answers whether it was.
    bool remove(qelem *q);
    long count(long limit) const;
};

// The main queue, and the idle queue that the host's idle call runs in the host-driven edition.
extern QelemQueue g_main_queue;
extern QelemQueue g_idle_queue;

// Sets the in-queue mark for its life (a queue pass on the main thread); passes nest.
class InQueue {
public:
    InQueue();
    ~InQueue();
    InQueue(const InQueue &) = delete;
    InQueue &operator=(const InQueue &) = delete;
};

// One pass over a queue with the in-queue mark set: runs as many qelems as were queued at its start, at
// most the queue throttle, each from the head inside an event context of kind 3 that names its
// argument, without the lock held. Answers whether qelems remain.
bool run_pass(QelemQueue &queue);

// Whether the host drives the application's loop (target flag 0x10): idle-queue calls then use the
// idle queue instead of the main one.
bool host_driven();

// Takes every queued element owned by the object out of the main queue and frees the deferred calls
// among their payloads; the freeing routine calls it for an object that owns qelems.
void purge_owned_qelems(void *owner);

}  // namespace vorl::sched

// The scheduler's part of the kernel's start and the queue state other parts read.
// The pass number: 1 at start, incremented by every pass of the main queue.
extern std::atomic<long> g_vorl_serialno;
// Qelems run per main-queue pass (100 by default).
extern std::atomic<long> s_sched_qthrottle;

// The "sched_init" step of the kernel's start: binds "##sched_disablequeue##" to sched_disablequeue.
void sched_init();
