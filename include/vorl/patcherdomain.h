/* patcherdomain.h: the toolkit with which an external hosts a patcher domain: a family of box classes
   living in a class namespace of their own whose patch cords describe a graph the domain compiles or
   schedules rather than message passing. It prepares the namespace, registers classes in it, keeps one
   loop-free dependency graph per patcher and domain in step with the cords, orders an outlet's
   connections by position, and makes and resizes the inlets and outlets of domain objects.

   Domain objects answer three methods by name, on which the cord handling relies:
   "patcherdomain_getdomain" (object, 1, outlet index) -> the domain name of that outlet;
   "patcherdomain_getmultinode" (object, domain, 1 for an outlet or 0 for an inlet, index) -> the node
   holding that inlet or outlet, or null; "patcherdomain_getmultigraph" (object, domain) -> the graph.
   Implemented by the patcher layer. */
#ifndef VORL_PATCHERDOMAIN_H
#define VORL_PATCHERDOMAIN_H

#include "vorl/class.h"
#include "vorl/multigraph.h"
#include "vorl/outlet.h"

VORL_BEGIN_C

typedef symbol *(*patcherdomain_getdomain_fn)(object *x, long outlet_side, long index);
typedef multinode *(*patcherdomain_getmultinode_fn)(object *x, symbol *domain, long outlet_side, long index);
typedef multigraph *(*patcherdomain_getmultigraph_fn)(object *x, symbol *domain);
/* A namespace's creation function: (namespace, class name, count, atoms) -> the new object. */
typedef object *(*patcherdomain_create_fn)(symbol *name_space, symbol *name, long argc, atom *argv);

/* Prepares the namespace: with a creation function, boxes of the namespace are made through it (one
   class factory per namespace); the namespace gets copies of the "box" classes "newobj" and "comment"
   unless it has a "newobj" already. Answers the namespace's "newobj" class (null when none could be
   had). */
vorlclass *patcherdomain_namespace_init(symbol *name_space, method create);
/* Registers the class in the namespace as a class that is not a box class there. 0 or the error. */
vorl_err patcherdomain_class_register(symbol *name_space, vorlclass *c);

/* A node for the object (negative counts count as 0) added to the graph of its patcher and domain,
   made when missing; *graph (when given) receives the graph. Null without a patcher ("#P"). */
multinode *patcherdomain_node_new(object *x, symbol *domain, long ninlets, long noutlets, multigraph **graph);
/* Takes the node out of its graph and frees it; the graph goes with its last node. 0. */
long patcherdomain_node_free(object *x, symbol *domain, multinode *node);

/* Usable as the "connectionaccept" and "patchlineupdate" methods of a domain class: the first answers 1
   when a cord from the source's outlet to the destination's inlet may be made (both nodes exist and the
   cord closes no loop); the second keeps the graph in step with a cord (update 0 removed, 1 made, 2
   reordered) and answers 0 or the error of a refused connection. */
long patcherdomain_simple_connectionaccept(object *src, object *dst, long outlet, long inlet, struct outlet *o,
                                           void *in);
long patcherdomain_simple_patchlineupdate(object *x, object *line, long update, object *src, long outlet,
                                          object *dst, long inlet);
/* Nonzero when edge a goes before edge b: its cord ends further right, or at the same x further down. */
long patcherdomain_patchline_cmpfn(void *a, void *b);

/* Inlets: a null-terminated array of proxies for inlets 1 and up (null for fewer than 2 inlets), made
   right to left so the highest inlet comes first. Resizing adds or deletes proxies; freeing frees every
   proxy and the array. All answer 0. */
long patcherdomain_makeinlets(object *x, long count, void ***inlets, int64_t *stuffloc);
long patcherdomain_inlets_resize(object *x, long count, void ***inlets, long oldcount);
long patcherdomain_freeinlets(object *x, void **inlets);

/* Outlets: a null-terminated array, entry i being outlet i (null for a count below 1). Types: ntypes -1
   gives every outlet types[0]; otherwise types are taken per outlet (made right to left, types[0] goes
   to the rightmost outlet; when resizing, types[i] goes to outlet i), and a missing type means untyped.
   Freeing frees the array only: the outlets go with the object. All answer 0. */
long patcherdomain_makeoutlets(object *x, long count, struct outlet ***outlets, const char *type);
long patcherdomain_makeoutlets_with_types(object *x, long count, struct outlet ***outlets, long ntypes,
                                          symbol **types);
long patcherdomain_outlets_resize_with_types(object *x, long count, struct outlet ***outlets, long oldcount,
                                             long ntypes, symbol **types);
long patcherdomain_outlets_resize(object *x, long count, struct outlet ***outlets, long oldcount, const char *type);
long patcherdomain_freeoutlets(object *x, struct outlet **outlets);

VORL_END_C

#endif
