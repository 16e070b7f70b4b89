/* multigraph.h: a directed graph whose nodes have numbered inlets and outlets and whose edges run from
   an outlet of one node to an inlet of another, as patch cords run between boxes. Edges made through
   the graph keep it free of loops; the graph knows its sources and sinks and lists its nodes in
   dependency order. A scheduler hands the nodes of one pass to several threads, each node once and
   only after every node feeding it, and a parallel iterator runs it on a parallel task.
   Implemented by the kernel layer. */
#ifndef VORL_MULTIGRAPH_H
#define VORL_MULTIGRAPH_H

#include "vorl/linklist.h"
#include "vorl/sysparallel.h"
#include "vorl/systhread.h"

VORL_BEGIN_C

/* Ownership of a node's or an edge's data when it is freed: with a bit of the value 3 it is left alone;
   otherwise the bit 4 frees it with sysmem_freeptr, no bit 4 with freeobject. */

typedef struct _multinode {
    object ob;
    int64_t flags;
    void *data;             /* what the node stands for (a box) */
    int64_t ninlets;
    _linklist **inlets;     /* one list of incoming edges per inlet */
    int64_t nincoming;      /* edges into the node made through the connecting operations */
    int64_t noutlets;
    _linklist **outlets;    /* one list of outgoing edges per outlet */
    int64_t noutgoing;
    int32_t ninputsdone;    /* during a pass, incoming edges completed; changed only atomically */
} multinode;

typedef struct _multiedge {
    object ob;
    int64_t flags;
    void *data;             /* what the edge stands for (a patch cord) */
    multinode *from;
    int64_t outlet;
    multinode *to;
    int64_t inlet;
} multiedge;

typedef struct _multigraph {
    object ob;
    int64_t flags;
    void *data;             /* the graph's owner (a patcher) */
    _linklist *nodes;       /* every node added, owned */
    _linklist *edges;       /* every edge made through the graph, owned */
    _linklist *sources;     /* the nodes without incoming edges */
    _linklist *sinks;       /* the nodes without outgoing edges */
} multigraph;

typedef struct _multigraph_scheduler {
    object ob;
    systhread_mutex mutex;  /* guards the fields below */
    systhread_cond cond;    /* workers wait on it while no node is ready */
    multigraph *graph;
    _linklist *pending;     /* not yet handed out this pass, in dependency order */
    _linklist *done;        /* handed out this pass, in that order */
    int64_t active;         /* workers of the pass not waiting for work */
    int64_t ready;          /* nodes that may be handed out now; -1 once the pass is over */
} multigraph_scheduler;

/* Called on a worker thread for one node of a pass; must not change the graph. */
typedef void (*multigraph_node_fn)(_sysparallel_worker *worker, multinode *node, void *data);

typedef struct _multigraph_parallel_iterator {
    _sysparallel_task *task;
    multigraph_scheduler *scheduler;
    void *data;
    multigraph_node_fn fn;
} multigraph_parallel_iterator;

/* Nodes and edges. Counts below 0 become 0. */
multinode *multinode_new(long ninlets, long noutlets, void *data, long flags);
/* Lists of removed places are dropped without touching their edges (disconnect those first). -1. */
long multinode_resizeio(multinode *x, long ninlets, long noutlets);
/* An edge in the outlet's and the inlet's lists, the nodes' edge counts raised; null for a null node or
   an index out of range. */
multiedge *multinode_connect(multinode *from, long outlet, multinode *to, long inlet, void *data, long flags);
/* The same without raising the counts. */
multiedge *multiedge_new(multinode *from, long outlet, multinode *to, long inlet, void *data, long flags);
/* Takes the first edge with exactly these ends out of both lists, the counts lowered, and answers it
   (not freed); null when there is none. */
multiedge *multinode_disconnect(multinode *from, long outlet, multinode *to, long inlet);
/* Takes the edge out of its source's and destination's lists, except those of `except`. */
void multiedge_disconnect(multiedge *x, multinode *except);

/* Walk flags of multinode_iterfun. */
enum {
    MULTINODE_ITER_UPSTREAM = 0x01,   /* follow inlets to the edges' sources */
    MULTINODE_ITER_EDGES = 0x02,      /* give fn the edges instead of nodes */
    MULTINODE_ITER_DATA = 0x04,       /* give fn each node's data */
    MULTINODE_ITER_ONCE = 0x08,       /* give fn each thing at most once */
    MULTINODE_ITER_BREAK = 0x10,      /* a nonzero answer ends the walk of that node */
    MULTINODE_ITER_NEIGHBOURS = 0x20, /* do not go beyond the direct neighbours */
    MULTINODE_ITER_SELF = 0x40        /* first give fn the start node */
};
/* Depth first from the node, by the flags above; answers 0. */
long multinode_iterfun(multinode *x, long flags, linklist_item_fn fn, void *arg);
/* 1 when `other` is reached from the node following outgoing edges. */
long multinode_hasdescendant(multinode *x, multinode *other);
/* A new list (flags 1; chuck it) of the node and everything feeding it, every node after those that feed
   it; null when a loop was found, with a node of it in *cycle. */
_linklist *multinode_dependency_chain(multinode *x, multinode **cycle);

/* The graph; freed with object_free, which frees its remaining nodes and edges. */
multigraph *multigraph_new(void *data, long flags);
/* These answer the number of nodes after the change. */
long multigraph_add(multigraph *x, multinode *node);
long multigraph_remove(multigraph *x, multinode *node);
long multigraph_disconnectnode(multigraph *x, multinode *node);
/* 0, or -1 for a null node, an index out of range, an edge from a node to itself or one that would close
   a loop. */
long multigraph_connect(multigraph *x, multinode *from, long outlet, multinode *to, long inlet, void *data,
                        long flags);
/* The same without looking for longer loops. */
long multigraph_connect_relaxed(multigraph *x, multinode *from, long outlet, multinode *to, long inlet, void *data,
                                long flags);
/* Frees the edge: 0, or -1 when no edge matched. */
long multigraph_disconnect(multigraph *x, multinode *from, long outlet, multinode *to, long inlet);
/* The chain of every node from which a sink is reached: sources first, sinks last; null for a loop. */
_linklist *multigraph_dependency_chain(multigraph *x, multinode **cycle);

/* Scheduling a pass. A scheduler is made for the graph as it stands. */
multigraph_scheduler *multigraph_scheduler_new(multigraph *graph);
/* The next ready node, waiting while none is; null once the pass is over. */
multinode *multigraph_scheduler_acquire(multigraph_scheduler *x);
/* Marks the node done: answers the number of nodes it made ready. */
long multigraph_scheduler_release(multigraph_scheduler *x, multinode *node);
/* Readies the scheduler for the next pass. */
void multigraph_scheduler_complete(multigraph_scheduler *x);

/* taskflags becomes the task's priority byte. Null when the iterator cannot be made. */
multigraph_parallel_iterator *multigraph_parallel_iterator_new(multigraph_scheduler *scheduler, void *data,
                                                               multigraph_node_fn fn, long nworkers, long taskflags);
void multigraph_parallel_iterator_scheduler(multigraph_parallel_iterator *x, multigraph_scheduler *scheduler);
void multigraph_parallel_iterator_data(multigraph_parallel_iterator *x, void *data);
/* Runs one pass: the task's result, or 0 when there is nothing to do. */
long multigraph_parallel_iterator_execute(multigraph_parallel_iterator *x);
/* What each worker runs. */
void *multigraph_parallel_iterator_workerproc(_sysparallel_worker *worker);
void multigraph_parallel_iterator_free(multigraph_parallel_iterator *x);

VORL_END_C

#endif
