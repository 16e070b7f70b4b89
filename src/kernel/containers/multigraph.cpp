// multigraph.cpp: the graph: its nodes and edges, kept free of loops when edges are made through it,
// with its sources and sinks kept up to date after every change and its clients told of each; and one
// scheduled pass of it run on a parallel task.
#include <atomic>
#include <vector>

#include "kernel/containers/multigraph_internal.h"
#include "kernel/base/method_cast.h"
#include "kernel/system/mutex.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/sysmem.h"

// The graph: its nodes and edges, kept free of loops when edges are made through it,
// with its sources and sinks kept up to date after every change. Clients attached to the graph are
// told of every node added or removed and every edge made or freed.
namespace {

std::atomic<vorlclass *> s_multigraph_class{nullptr};

multinode_counts counts_of(const multinode *node) { return {node->nincoming, node->noutgoing}; }

// Moves the node into or out of one of the graph's lists when its count went to or from zero.
void follow(_linklist *list, multinode *node, int64_t before, int64_t now)
{
    if (before == 0 && now > 0)
        linklist_chuckobject(list, node);
    else if (before > 0 && now == 0)
        linklist_append(list, node);
}

void notify(multigraph *x, const char *message, void *data) { object_notify(x, gensym(message), data); }

}  // namespace

void multigraph_initclass()
{
    if (s_multigraph_class.load(std::memory_order_acquire))
        return;
    vorlclass *c = class_new("graph", vorl::as_method(multigraph_new), vorl::as_method(multigraph_free),
                             sizeof(multigraph), nullptr, AT_VARARGS, 0);
    class_register(_common_symbols->s_nobox, c);
    s_multigraph_class.store(c, std::memory_order_release);
}

multigraph *multigraph_new(void *data, long flags)
{
    auto *x = static_cast<multigraph *>(object_alloc(s_multigraph_class.load(std::memory_order_acquire)));
    if (!x)
        return nullptr;
    x->flags = flags;
    x->data = data;
    x->nodes = linklist_new();
    x->edges = linklist_new();
    x->sources = linklist_new();
    x->sinks = linklist_new();
    return x;
}

void multigraph_free(multigraph *x)
{
    linklist_chuck(x->sources);
    linklist_chuck(x->sinks);
    object_free(x->nodes);
    object_free(x->edges);
}

long multigraph_add(multigraph *x, multinode *node)
{
    linklist_append(x->nodes, node);
    if (node->nincoming == 0)
        linklist_append(x->sources, node);
    if (node->noutgoing == 0)
        linklist_append(x->sinks, node);
    notify(x, "add", node);
    return linklist_getsize(x->nodes);
}

long multigraph_disconnectnode(multigraph *x, multinode *node)
{
    std::vector<multiedge *> edges;
    vorl::containers::for_each_edge(node->inlets, node->ninlets, [&](multiedge *e) { edges.push_back(e); });
    vorl::containers::for_each_edge(node->outlets, node->noutlets, [&](multiedge *e) { edges.push_back(e); });
    for (multiedge *e : edges)
        multigraph_disconnect(x, e->from, e->outlet, e->to, e->inlet);
    return 0;
}

long multigraph_remove(multigraph *x, multinode *node)
{
    multigraph_disconnectnode(x, node);
    linklist_chuckobject(x->nodes, node);
    if (node->nincoming == 0)
        linklist_chuckobject(x->sources, node);
    if (node->noutgoing == 0)
        linklist_chuckobject(x->sinks, node);
    notify(x, "remove", node);
    return linklist_getsize(x->nodes);
}

long multigraph_connect(multigraph *x, multinode *from, long outlet, multinode *to, long inlet, void *data, long flags)
{
    if (!from || !to || from == to || multinode_hasdescendant(to, from))
        return -1;
    return multigraph_connect_relaxed(x, from, outlet, to, inlet, data, flags);
}

long multigraph_connect_relaxed(multigraph *x, multinode *from, long outlet, multinode *to, long inlet, void *data,
                                long flags)
{
    // An edge from a node to itself could never count as done before the node ran, so a pass would wait
    // for it for ever.
    if (!from || !to || from == to)
        return -1;
    const multinode_counts from_before = counts_of(from), to_before = counts_of(to);
    multiedge *edge = multinode_connect(from, outlet, to, inlet, data, flags);
    if (!edge)
        return -1;
    linklist_append(x->edges, edge);
    multigraph_updatefast(x, from, from_before);
    multigraph_updatefast(x, to, to_before);
    notify(x, "connect", edge);
    return 0;
}

long multigraph_disconnect(multigraph *x, multinode *from, long outlet, multinode *to, long inlet)
{
    if (!x || !from || !to)
        return 0;
    const multinode_counts from_before = counts_of(from), to_before = counts_of(to);
    multiedge *edge = multinode_disconnect(from, outlet, to, inlet);
    if (!edge)
        return -1;
    notify(x, "disconnect", edge);
    linklist_chuckobject(x->edges, edge);
    object_free(edge);
    multigraph_updatefast(x, from, from_before);
    multigraph_updatefast(x, to, to_before);
    return 0;
}

long multigraph_updatefast(multigraph *x, multinode *node, multinode_counts before)
{
    follow(x->sources, node, before.nincoming, node->nincoming);
    follow(x->sinks, node, before.noutgoing, node->noutgoing);
    return linklist_getsize(x->sources) + linklist_getsize(x->sinks);
}

// Runs one scheduled pass on a parallel task: every worker takes ready nodes
// from the scheduler, calls the function on each and releases it, until the pass is over.
namespace {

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
    if (x->task)
        x->task->priority = static_cast<int8_t>(taskflags);
    x->scheduler = scheduler;
    x->fn = fn;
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
        multigraph_scheduler_release(x->scheduler, node);
    }
    return nullptr;
}

void multigraph_parallel_iterator_free(multigraph_parallel_iterator *x)
{
    object_free(x->task);
    sysmem_freeptr(x);
}
