// multigraph_iterator.cpp: runs one scheduled pass on a parallel task: every worker takes ready nodes
// from the scheduler, calls the function on each and releases it, until the pass is over.
#include "kernel/containers/multigraph_internal.h"
#include "kernel/object/method_cast.h"
#include "kernel/system/mutex_guard.h"
#include "vorl/sysmem.h"

namespace {

// The mutex is held for the test because workers change ready and pending under it in acquire and
// release.
bool has_work(multigraph_scheduler *s)
{
    vorl::system::MutexGuard lock(s->mutex);
    return s->ready != 0 || (s->pending && linklist_getsize(s->pending) > 0);
}

}  // namespace

multigraph_parallel_iterator *multigraph_parallel_iterator_new(multigraph_scheduler *scheduler, void *data,
                                                               multigraph_node_fn fn, long nworkers, long taskflags)
{
    auto *x = static_cast<multigraph_parallel_iterator *>(sysmem_newptrclear(sizeof(multigraph_parallel_iterator)));
    if (!x)
        return nullptr;
    x->task = sysparallel_task_new(x, vorl::as_method(multigraph_parallel_iterator_workerproc), nworkers);
    // The iterator is still returned when the task could not be had; execute then answers 0
    // without running anything. Only the low eight bits of taskflags reach the priority.
    if (x->task)
        x->task->priority = static_cast<int8_t>(taskflags);
    x->scheduler = scheduler;
    x->fn = fn;
    // With no data the function is handed the iterator itself.
    x->data = data ? data : x;
    return x;
}

void multigraph_parallel_iterator_scheduler(multigraph_parallel_iterator *x, multigraph_scheduler *scheduler)
{
    x->scheduler = scheduler;
}

void multigraph_parallel_iterator_data(multigraph_parallel_iterator *x, void *data) { x->data = data; }

long multigraph_parallel_iterator_execute(multigraph_parallel_iterator *x)
{
    if (!x->task || !has_work(x->scheduler))
        return 0;
    x->task->flags = 0;
    {
        // Each worker's first acquire lowers active by one before it looks for a node, so all of
        // them must be counted beforehand: four workers start at 4. The lock ends before the task
        // starts because the workers take the same mutex.
        vorl::system::MutexGuard lock(x->scheduler->mutex);
        x->scheduler->active = x->task->workercount;
    }
    return sysparallel_task_execute(x->task);
}

void *multigraph_parallel_iterator_workerproc(_sysparallel_worker *worker)
{
    auto *x = static_cast<multigraph_parallel_iterator *>(worker->data);
    while (multinode *node = multigraph_scheduler_acquire(x->scheduler)) {
        x->fn(worker, node, x->data);
        // Release must follow the function, since it counts this node as done for its destinations
        // and may make them ready.
        multigraph_scheduler_release(x->scheduler, node);
    }
    return nullptr;
}

void multigraph_parallel_iterator_free(multigraph_parallel_iterator *x)
{
    // The scheduler and the data are left to their owners.
    object_free(x->task);
    sysmem_freeptr(x);
}
