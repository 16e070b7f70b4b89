// multigraph_internal.h: the graph calls that stay inside the system: the class set-up, destructors
// and the steps that the graph's files share.
#pragma once

#include "vorl/multigraph.h"

// Makes and registers in "nobox" the classes "multinode", "multiedge" and "multigraph_scheduler".
void multinode_init();
// The class "multigraph_scheduler" that multinode_init made.
vorlclass *multigraph_scheduler_class();
// Makes and registers in "nobox" the class "graph"; after multinode_init.
void multigraph_initclass();

// Class destructors. A node detaches its remaining edges from its neighbours, so that none of them
// keeps an edge to a freed node; the edges themselves stay their owner's to free.
void multinode_free(multinode *x);
void multiedge_free(multiedge *x);
void multigraph_free(multigraph *x);
void multigraph_scheduler_free(multigraph_scheduler *x);

// The search record of multinode_findfn: with a test, a nonzero test(thing, target) stores the thing;
// without one, a thing equal to the target is stored.
struct multinode_search {
    linklist_item_fn test;
    void *target;
    void *result;
};
long multinode_findfn(void *thing, void *search);

// A node's edge counts, taken before a change for multigraph_updatefast.
struct multinode_counts {
    int64_t nincoming;
    int64_t noutgoing;
};
// Brings the graph's sources and sinks up to date after the node's edges changed; answers their total.
long multigraph_updatefast(multigraph *x, multinode *node, multinode_counts before);

namespace vorl::containers {

// The data of a node or an edge, freed as its flags say.
void free_owned_data(void *data, int64_t flags);

// Calls f(edge) for every edge of the lists, list by list and in each list in order. The lists must not
// change during the walk.
template <class F>
void for_each_edge(_linklist **lists, int64_t count, F &&f)
{
    for (int64_t i = 0; i < count; ++i)
        for (linklistelem *e = lists[i]->head; e; e = e->next)
            f(static_cast<multiedge *>(e->obj));
}

}  // namespace vorl::containers
