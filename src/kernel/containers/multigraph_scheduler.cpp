// multigraph_scheduler.cpp: one pass over a graph shared by several workers. The scheduler's mutex
// guards its lists and counts; a worker that finds no ready node waits on the condition, and every
// change wakes one more worker whenever more nodes are ready than workers are looking for them.
#include <atomic>

#include "kernel/containers/linklist_internal.h"
#include "kernel/containers/multigraph_internal.h"
#include "kernel/system/mutex.h"

namespace {

using vorl::system::MutexGuard;

std::atomic_ref<int32_t> inputs_done(multinode *node) { return std::atomic_ref<int32_t>(node->ninputsdone); }

long all_inputs_done(void *node, void *)
{
    auto *n = static_cast<multinode *>(node);
    return inputs_done(n).load(std::memory_order_relaxed) >= n->nincoming ? 1 : 0;
}

int64_t source_count(multigraph *graph) { return linklist_getsize(graph->sources); }

bool nothing_pending(multigraph_scheduler *x) { return !x->pending || linklist_getsize(x->pending) == 0; }

// Wakes one waiting worker, after the mutex was released, when more nodes are ready than active workers.
void wake_one_if_needed(multigraph_scheduler *x, bool more_ready_than_active)
{
    if (more_ready_than_active)
        systhread_cond_signal(x->cond);
}

}  // namespace

multigraph_scheduler *multigraph_scheduler_new(multigraph *graph)
{
    auto *x = static_cast<multigraph_scheduler *>(object_alloc(multigraph_scheduler_class()));
    if (!x)
        return nullptr;
    systhread_mutex_new(&x->mutex, SYSTHREAD_MUTEX_NORMAL);
    systhread_cond_new(&x->cond, 0);
    x->graph = graph;
    x->pending = multigraph_dependency_chain(graph, nullptr);
    x->done = linklist_new_readonly(1);
    linklist_flags(x->done, 1);
    linklist_readonly(x->pending, 1);
    x->ready = source_count(graph);
    x->active = 0;
    return x;
}

void multigraph_scheduler_free(multigraph_scheduler *x)
{
    linklist_chuck(x->pending);
    linklist_chuck(x->done);
    systhread_cond_free(x->cond);
    systhread_mutex_free(x->mutex);
}

multinode *multigraph_scheduler_acquire(multigraph_scheduler *x)
{
    multinode *node = nullptr;
    bool wake;
    {
        MutexGuard lock(x->mutex);
        --x->active;
        while (x->ready == 0)
            systhread_cond_wait(x->cond, x->mutex);
        ++x->active;
        if (x->ready > 0) {
            void *found = nullptr;
            linklist_findfirst(x->pending, &found, all_inputs_done, nullptr);
            if ((node = static_cast<multinode *>(found))) {
                linklist_chuckobject(x->pending, node);
                linklist_append(x->done, node);
                --x->ready;
            }
        }
        wake = x->ready > x->active;
    }
    wake_one_if_needed(x, wake);
    return node;
}

long multigraph_scheduler_release(multigraph_scheduler *x, multinode *node)
{
    long made_ready = 0;
    bool wake;
    {
        MutexGuard lock(x->mutex);
        vorl::containers::for_each_edge(node->outlets, node->noutlets, [&](multiedge *e) {
            if (inputs_done(e->to).fetch_add(1, std::memory_order_relaxed) + 1 == e->to->nincoming)
                ++made_ready;
        });
        x->ready += made_ready;
        inputs_done(node).store(0, std::memory_order_relaxed);
        if (x->ready == 0 && nothing_pending(x)) {
            x->ready = -1;
            systhread_cond_broadcast(x->cond);
        }
        wake = x->ready > x->active;
    }
    wake_one_if_needed(x, wake);
    return made_ready;
}

void multigraph_scheduler_complete(multigraph_scheduler *x)
{
    MutexGuard lock(x->mutex);
    std::swap(x->pending, x->done);
    x->ready = source_count(x->graph);
}
