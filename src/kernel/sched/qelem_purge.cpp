// qelem_purge.cpp: taking a dying object's qelems out of the main queue. The deferred calls among
// them are freed after the qelem lock is released, since freeing one frees its qelem, which takes the
// lock again.
#include "kernel/sched/defer.h"
#include "kernel/dispatch/method_cast.h"
#include "kernel/sched/qelem.h"

namespace vorl::sched {

void purge_owned_qelems(void *owner)
{
    if (!owner)
        return;
    qelem *calls = nullptr;  // the removed deferred calls' elements, linked through next
    {
        QueueLock lock;
        for (qelem *prev = &g_sched_qstub; prev->next;) {
            if (prev->next->owner != owner) {
                prev = prev->next;
                continue;
            }
            qelem *q = unlink_after(prev);
            if (q->function == as_method(defer_exec)) {
                q->next = calls;
                calls = q;
            }
        }
    }
    while (calls) {
        qelem *q = calls;
        calls = q->next;
        q->next = nullptr;
        freeobject(&static_cast<deferred_call *>(q->argument)->ob);
    }
}

}  // namespace vorl::sched
