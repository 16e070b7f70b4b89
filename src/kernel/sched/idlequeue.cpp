// idlequeue.cpp: the idle queue. When a host drives the application's loop, qelems set through the
// idle calls wait here for the host's idle call instead of the main queue, and the host is not woken
// for them; otherwise every idle call is its ordinary counterpart. The main queue's lock guards both.
#include "kernel/sched/qelem.h"
#include "vorl/sysmem.h"

void qelem_idleset(qelem *q)
{
    if (vorl::sched::host_driven()) {
        vorl::sched::QueueLock lock;
        vorl::sched::g_idle_queue.place(q, false);
    } else {
        qelem_set(q);
    }
}

void qelem_idlefront(qelem *q)
{
    if (vorl::sched::host_driven()) {
        vorl::sched::QueueLock lock;
        vorl::sched::g_idle_queue.place(q, true);
    } else {
        qelem_front(q);
    }
}

void qelem_idleunset(qelem *q)
{
    if (!vorl::sched::host_driven()) {
        qelem_unset(q);
        return;
    }
    vorl::sched::QueueLock lock;
    if (q->queued)
        vorl::sched::g_idle_queue.remove(q);
}

void qelem_idlefree(qelem *q)
{
    if (!q)
        return;
    if (!vorl::sched::host_driven()) {
        qelem_free(q);
        return;
    }
    qelem_idleunset(q);
    sysmem_freeptr(q);
}

// The pass takes as its budget the idle queue's own length, at most the queue throttle, so that the
// queue drains in order over successive idle calls; it answers 1 while qelems remain.
long sched_idledequeue(void) { return vorl::sched::run_pass(vorl::sched::g_idle_queue) ? 1 : 0; }
