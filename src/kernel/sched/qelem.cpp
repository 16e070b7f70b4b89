// qelem.cpp: qelems and the main queue. A qelem is queued at most once however often it is set; the
// lock is never held while a qelem runs, and the wake-up hook is called after it is released.
#include "kernel/sched/qelem.h"

#include "kernel/obex/obex_internal.h"

#include <atomic>

#include "vorl/symbol.h"
#include "vorl/sysmem.h"

qelem g_sched_qstub{};
qelem *g_sched_lastq = &g_sched_qstub;
systhread_mutex g_qelem_critical = nullptr;

namespace vorl::sched {

QueueLock::QueueLock() { lock(); }

QueueLock::~QueueLock()
{
    if (held_)
        unlock();
}

void QueueLock::lock()
{
    systhread_mutex_newlock(&g_qelem_critical, SYSTHREAD_MUTEX_NORMAL);
    held_ = true;
}

void QueueLock::unlock()
{
    systhread_mutex_unlock(std::atomic_ref(g_qelem_critical).load(std::memory_order_acquire));
    held_ = false;
}

qelem *unlink_after(qelem *prev)
{
    qelem *q = prev->next;
    prev->next = q->next;
    q->next = nullptr;
    q->queued = 0;
    if (g_sched_lastq == q)
        g_sched_lastq = prev;
    return q;
}

}  // namespace vorl::sched

qelem *qelem_new(void *argument, method fn)
{
    static const bool bound = [] {
        gensym("qelem_setowner")->thing = reinterpret_cast<void *>(qelem_setowner);
        return true;
    }();
    (void)bound;
    auto *q = static_cast<qelem *>(sysmem_newptrclear(sizeof(qelem)));
    if (!q)
        return nullptr;
    q->argument = argument;
    q->function = fn;
    return q;
}

void qelem_set(qelem *q)
{
    if (!q)
        return;
    bool was_empty;
    {
        vorl::sched::QueueLock lock;
        was_empty = !g_sched_qstub.next;
        if (!q->queued) {
            q->queued = 1;
            q->next = nullptr;
            g_sched_lastq->next = q;
            g_sched_lastq = q;
        }
    }
    if (was_empty)
        vorl::sched::trigger_dequeue();
}

void qelem_unset(qelem *q)
{
    if (!q)
        return;
    vorl::sched::QueueLock lock;
    if (!q->queued)
        return;
    for (qelem *prev = &g_sched_qstub; prev->next; prev = prev->next)
        if (prev->next == q) {
            vorl::sched::unlink_after(prev);
            return;
        }
}

void qelem_free(qelem *q)
{
    if (!q)
        return;
    qelem_unset(q);
    sysmem_freeptr(q);
}

// The owner's freeing takes its queued elements out of the queue.
void qelem_setowner(qelem *q, void *owner)
{
    q->owner = owner;
    vorl::obex::mark(owner, MOBEX_OWNS_QELEMS);
}
