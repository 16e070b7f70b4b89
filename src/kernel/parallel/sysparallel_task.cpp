// sysparallel_task.cpp: making, setting up and freeing parallel tasks and their workers, and the timing
// report. A task makes all its workers at creation, so that an execution allocates nothing.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "kernel/parallel/sysparallel.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::system::parallel;

namespace {

// Builds a task around a fixed array of workers, each holding its own copy of the task's procedure
// and data pointers. Changing either on the task therefore rewrites it in every worker made. The
// maximum records how many workers exist, while the worker count, which can be lowered and raised
// later, never exceeds it. Where the hardware thread count is unknown and reported as 0, it is
// taken as 1.
int64_t hardware_threads() { return std::max<int64_t>(1, std::thread::hardware_concurrency()); }

// Goes by maximum, not workercount, since a lowered count still leaves the other workers
// allocated. Clearing the pointer makes a second call do nothing.
void free_workers(_sysparallel_task *x)
{
    if (!x->workers)
        return;
    for (int64_t i = 0; i < x->maximum; ++i)
        object_free(x->workers[i]);
    sysmem_freeptr(x->workers);
    x->workers = nullptr;
}

}  // namespace

_sysparallel_task *sysparallel_task_new(void *data, method workerproc, long workercount)
{
    sysparallel_init();
    if (!workerproc)
        return nullptr;
    auto *x = static_cast<_sysparallel_task *>(object_alloc(task_class()));
    if (!x)
        return nullptr;
    // Zero or a negative request means one worker per hardware thread; either way the cap is the
    // size of the pointer array allocated below.
    const int64_t count = std::min<int64_t>(workercount <= 0 ? hardware_threads() : workercount,
                                            SYSPARALLEL_MAX_WORKERS);
    x->data = data;
    x->workerproc = workerproc;
    x->workercount = x->maximum = 0;
    x->priority = x->benchmark = 0;
    x->flags = x->iteration = x->cancel = 0;
    x->begintime = x->endtime = 0;
    // Pool, workers and maximum must hold valid values before any failure, because
    // sysparallel_task_free reads them.
    x->pool = nullptr;
    x->workers = static_cast<_sysparallel_worker **>(
        sysmem_newptrclear(sizeof(_sysparallel_worker *) * SYSPARALLEL_MAX_WORKERS));
    // maximum grows only after a worker is made. With count 4 and a failure at index 2, the break
    // leaves it at 2, so the test below frees the task and returns null. A failed array allocation
    // leaves it at 0 and ends the same way.
    for (int64_t i = 0; x->workers && i < count; ++i, ++x->maximum) {
        x->workers[i] = sysparallel_worker_new(data, workerproc, x);
        if (!x->workers[i])
            break;
        x->workers[i]->id = i;
    }
    if (x->maximum < count) {
        object_free(x);
        return nullptr;
    }
    x->workercount = count;
    return x;
}

void sysparallel_task_free(_sysparallel_task *x)
{
    // The pool goes first: its destructor joins the threads, so none can still be using a worker
    // when the workers are freed.
    delete x->pool;
    x->pool = nullptr;
    free_workers(x);
}

// Only raises a flag and returns at once; a procedure that does not look at it runs to its end.
// Relaxed order is enough as no other data is published with it.
long sysparallel_task_cancel(_sysparallel_task *x)
{
    // Worker procedures on other threads poll it.
    std::atomic_ref<int64_t>(x->cancel).store(1, std::memory_order_relaxed);
    return 0;
}

void sysparallel_task_workerproc(_sysparallel_task *x, method workerproc)
{
    x->workerproc = workerproc;
    // Workers beyond the current workercount are updated too, so raising the count later brings in
    // none with an old procedure.
    for (int64_t i = 0; i < x->maximum; ++i)
        x->workers[i]->workerproc = workerproc;
}

void sysparallel_task_data(_sysparallel_task *x, void *data)
{
    x->data = data;
    for (int64_t i = 0; i < x->maximum; ++i)
        x->workers[i]->data = data;
}

long sysparallel_task_workercount(_sysparallel_task *x, long n)
{
    // The sign is ignored and 0 asks for the default. With a maximum of 8, -3 gives 3 and 20 gives
    // 8; 0 on four hardware threads gives 4.
    const int64_t wanted = std::min<int64_t>(std::labs(n), x->maximum);
    x->workercount = wanted ? wanted : std::min(hardware_threads(), x->maximum);
    return 0;
}

void sysparallel_task_benchprint(_sysparallel_task *x)
{
    object_post(nullptr, "SYSPARALLEL BENCH");
    object_post(nullptr, "PROCESSOR COUNT: %d", static_cast<int>(hardware_threads()));
    object_post(nullptr, "WORKER COUNT: %d", static_cast<int>(x->workercount));
    object_post(nullptr, "TOTAL TASK TIME:  %f", x->endtime - x->begintime);
    double sum = 0;
    for (int64_t i = 0; i < x->workercount; ++i) {
        const _sysparallel_worker *w = x->workers ? x->workers[i] : nullptr;
        if (!w) {
            object_post(nullptr, "error trying to print worker[%d]", static_cast<int>(i));
            continue;
        }
        object_post(nullptr, "WORKER[%d] TIME:  %f", static_cast<int>(i), w->endtime - w->begintime);
        sum += w->endtime - w->begintime;
    }
    object_post(nullptr, "AVERAGE WORKER TIME: %f", sum / static_cast<double>(x->workercount));
}

_sysparallel_worker *sysparallel_worker_new(void *data, method workerproc, _sysparallel_task *task)
{
    sysparallel_init();
    if (!workerproc || !task)
        return nullptr;
    auto *x = static_cast<_sysparallel_worker *>(object_alloc(worker_class()));
    if (!x)
        return nullptr;
    x->data = data;
    x->workerproc = workerproc;
    x->task = task;
    // A placeholder that sysparallel_task_new replaces with the worker's index.
    x->id = 0;
    x->begintime = x->endtime = 0;
    return x;
}

// Data and task are borrowed pointers, so neither is released here.
void sysparallel_worker_free(_sysparallel_worker *) {}

// Runs the procedure on the calling thread and returns when it ends, without touching the pool or
// its busy count.
long sysparallel_worker_execute(_sysparallel_worker *x)
{
    run_worker(x);
    return 0;
}

long sysparallel_processorcount(void) { return hardware_threads(); }

long sysparallel_physical_processorcount(void) { return hardware_threads(); }
