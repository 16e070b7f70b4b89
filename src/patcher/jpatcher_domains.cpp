// jpatcher_domains.cpp: the toolkit with which externals host patcher domains: namespace set-up, class
// registration, one dependency graph per patcher and domain kept in step with the cords (refusing cords
// that would close a loop), the right-to-left order of an outlet's edges, and the inlet and outlet
// arrays of domain objects. Nothing in the application calls it; it runs on the main thread.
#include <algorithm>
#include <map>
#include <utility>

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet.h"
#include "kernel/inout/proxy.h"
#include "patcher/boxes/jpatcher_classfactory.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/patcherdomain.h"
#include "vorl/post.h"
#include "vorl/proxy.h"
#include "vorl/sysmem.h"

namespace {

// The graphs, by patcher and domain name; a graph lives exactly while it has nodes.
std::map<std::pair<object *, symbol *>, multigraph *> &graphs()
{
    // Built on first use, so it is ready whatever the order in which other statics are
    // initialised.
    static std::map<std::pair<object *, symbol *>, multigraph *> table;
    return table;
}

// Nodes and edges stand for boxes and cords they do not own.
constexpr long not_owned = 1;

// Reads the patcher from the object's obex. A null result makes patcherdomain_node_new give up,
// and in patcherdomain_node_free it forms a key that matches no graph, since no graph is ever
// stored under a null patcher.
object *patcher_of(object *x)
{
    object *patcher = nullptr;
    return x && object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) == 0 ? patcher : nullptr;
}

// The cast is unchecked, so Fn must match the signature the external registered under that name.
// An object without the message gives null, which each caller tests before calling.
template <typename Fn>
Fn domain_method(object *x, const char *name)
{
    return x ? vorl::as_fn<Fn>(zgetfn(x, gensym(name))) : nullptr;
}

symbol *outlet_domain(object *x, long outlet)
{
    auto fn = domain_method<patcherdomain_getdomain_fn>(x, "patcherdomain_getdomain");
    return fn ? fn(x, 1, outlet) : nullptr;
}

// Null when the object does not answer the message or the domain is null. A box from outside the
// domain at either end of a cord therefore fails the tests of the two "simple" functions below.
multinode *node_of(object *x, symbol *domain, long outlet_side, long index)
{
    auto fn = domain_method<patcherdomain_getmultinode_fn>(x, "patcherdomain_getmultinode");
    return fn && domain ? fn(x, domain, outlet_side, index) : nullptr;
}

multigraph *graph_of(object *x, symbol *domain)
{
    auto fn = domain_method<patcherdomain_getmultigraph_fn>(x, "patcherdomain_getmultigraph");
    return fn && domain ? fn(x, domain) : nullptr;
}

// The outlet number comes from a cord, so it is checked against the node before it indexes the
// edge lists. Lists of one edge or none are left alone.
void sort_outlet(multinode *node, long outlet)
{
    if (outlet >= 0 && outlet < node->noutlets && linklist_getsize(node->outlets[outlet]) > 1)
        linklist_sort(node->outlets[outlet], patcherdomain_patchline_cmpfn);
}

// The type an outlet gets: every outlet the first type (ntypes -1), else the type at its place, if any.
symbol *type_at(long place, long ntypes, symbol **types)
{
    if (!types)
        return nullptr;
    if (ntypes == -1)
        return types[0];
    return place < ntypes ? types[place] : nullptr;
}

// Allocates one cleared slot more than asked, so the array ends in a null: 3 entries take 4
// pointers. count_of and patcherdomain_freeinlets rely on that null to find the end.
template <typename T>
T **new_array(long entries)
{
    return static_cast<T **>(sysmem_newptrclear(sizeof(T *) * static_cast<size_t>(entries + 1)));
}

long count_of(void **array)
{
    long n = 0;
    while (array && array[n])
        ++n;
    return n;
}

}  // namespace

// May be called repeatedly for one namespace: once "newobj" is found there, the class held is
// returned and nothing is copied again. A non-null create function is registered on each call,
// before that test.
vorlclass *patcherdomain_namespace_init(symbol *name_space, method create)
{
    if (!name_space)
        return nullptr;
    if (create)
        jpatcher_classfactory_register(name_space, create);
    symbol *newobj = gensym("newobj");
    if (vorlclass *held = class_findbyname(name_space, newobj))
        return held;
    class_copy(_common_symbols->s_box, newobj, name_space, newobj);
    class_copy(_common_symbols->s_box, gensym("comment"), name_space, gensym("comment"));
    return class_findbyname(name_space, newobj);
}

vorl_err patcherdomain_class_register(symbol *name_space, vorlclass *c)
{
    if (!c)
        return -2;
    // The box flag is off only while class_register runs, and is set afterwards even when
    // registering failed or the class came without it.
    c->flags &= ~static_cast<uint64_t>(CLASS_FLAG_BOX);
    const vorl_err err = class_register(name_space, c);
    c->flags |= CLASS_FLAG_BOX;
    return err;
}

// The node is made before the graph is looked up, so a failed node leaves no empty graph behind.
// Negative inlet and outlet counts become 0.
multinode *patcherdomain_node_new(object *x, symbol *domain, long ninlets, long noutlets, multigraph **graph)
{
    object *patcher = patcher_of(x);
    if (!patcher || !domain)
        return nullptr;
    multinode *node = multinode_new(std::max(ninlets, 0L), std::max(noutlets, 0L), x, not_owned);
    if (!node)
        return nullptr;
    // A reference into the table: a missing entry is inserted as null and filled in place, so the
    // first node of a patcher and domain creates their graph.
    multigraph *&held = graphs()[{patcher, domain}];
    if (!held)
        held = multigraph_new(patcher, not_owned);
    multigraph_add(held, node);
    if (graph)
        *graph = held;
    return node;
}

// The key is rebuilt from x, so x must still lead to the patcher it had in patcherdomain_node_new
// and the domain must be the same. The node leaves the graph before it is freed.
long patcherdomain_node_free(object *x, symbol *domain, multinode *node)
{
    if (!node)
        return 0;
    const auto found = graphs().find({patcher_of(x), domain});
    // A result of 0 is taken to mean that no nodes remain; the graph and its table entry then go
    // together, so the table never keeps a freed graph.
    if (found != graphs().end() && multigraph_remove(found->second, node) == 0) {
        object_free(found->second);
        graphs().erase(found);
    }
    object_free(node);
    return 0;
}

long patcherdomain_simple_connectionaccept(object *src, object *dst, long outletnum, long inletnum, struct outlet *,
                                           void *)
{
    symbol *domain = outlet_domain(src, outletnum);
    multinode *from = node_of(src, domain, 1, outletnum);
    multinode *to = node_of(dst, domain, 0, inletnum);
    // A cord closes a loop when its source can already be reached from its destination. With A to
    // B and B to C in place, a cord from C to A has C as a descendant of A and is refused.
    return from && to && !multinode_hasdescendant(to, from) ? 1 : 0;
}

long patcherdomain_simple_patchlineupdate(object *x, object *line, long update, object *src, long outletnum,
                                          object *dst, long inletnum)
{
    // Only the source end acts, so an update delivered to both ends changes the graph once.
    if (x != src)
        return 0;
    symbol *domain = outlet_domain(src, outletnum);
    multigraph *graph = graph_of(src, domain);
    multinode *from = node_of(src, domain, 1, outletnum);
    // The destination is asked for a node in the source's domain.
    multinode *to = node_of(dst, domain, 0, inletnum);
    if (!graph || !from || !to)
        return 0;
    // Update 0 removes the edge, 1 adds it and 2 only sorts the outlet's edges again; other values
    // do nothing.
    switch (update) {
    case 0:
        multigraph_disconnect(graph, from, outletnum, to, inletnum);
        return 0;
    case 1: {
        if (inletnum == 0 && to->ninlets == 0)
            return -1;
        // The edge carries the cord as its data, which the sort needs for the end point. When the
        // graph refuses the edge, the error is posted and returned, and the order is left as it
        // was.
        if (const long err = multigraph_connect(graph, from, outletnum, to, inletnum, line, not_owned)) {
            object_post(src, "infinite loop connecting outlet %ld to (%s) inlet %ld", outletnum,
                        object_classname(dst)->name, inletnum);
            return err;
        }
        sort_outlet(from, outletnum);
        return 0;
    }
    case 2:
        sort_outlet(from, outletnum);
        return 0;
    default:
        return 0;
    }
}

// Answers 1 when a goes first: larger x, then larger y. An end at (200, 50) precedes (100, 80),
// which precedes (100, 50). Equal points answer 1 both ways, so this is no strict order of the
// kind std::sort demands.
long patcherdomain_patchline_cmpfn(void *a, void *b)
{
    double ax = 0, ay = 0, bx = 0, by = 0;
    jpatchline_get_endpoint(static_cast<object *>(static_cast<multiedge *>(a)->data), &ax, &ay);
    jpatchline_get_endpoint(static_cast<object *>(static_cast<multiedge *>(b)->data), &bx, &by);
    return ax > bx || (ax == bx && ay >= by) ? 1 : 0;
}

long patcherdomain_makeinlets(object *x, long count, void ***inlets, int64_t *stuffloc)
{
    if (!inlets)
        return 0;
    *inlets = nullptr;
    if (count < 2)
        return 0;
    // Inlet 0 belongs to the object itself and gets no proxy. A count of 4 makes proxies 3, 2 and
    // 1, in slots 0, 1 and 2.
    void **array = new_array<void>(count - 1);
    for (long n = count - 1; n >= 1; --n)
        array[count - 1 - n] = proxy_new(x, n, stuffloc);
    *inlets = array;
    return 0;
}

long patcherdomain_inlets_resize(object *x, long count, void ***inlets, long oldcount)
{
    if (!inlets)
        return 0;
    vorlclass *c = object_class(x);
    // A class with no_inlet set has no inlet of its own, so its proxies number from 0 and a count
    // of 3 needs 3 of them; otherwise 2 are enough.
    const long first_proxy = c && c->no_inlet ? 0 : 1;
    const long wanted = std::max(count - first_proxy, 0L);
    void **old = *inlets;
    // Bounded by both the array's real length and the caller's old count, so neither a short array
    // nor a low count leads past the proxies to be handled.
    const long held = std::min(count_of(old), std::max(oldcount - first_proxy, 0L));
    // New proxies report into the store the others were given.
    int64_t *stuffloc = held ? static_cast<proxy *>(old[0])->stuffloc : nullptr;
    void **array = new_array<void>(wanted);
    long kept = 0;
    // Shrinking drops the proxies of the inlets beyond the new count wherever they stand, so that an
    // array made right to left loses its highest inlets and not its lowest.
    for (long i = 0; i < held; ++i) {
        auto *p = static_cast<proxy *>(old[i]);
        // From four inlets to three, the array 3, 2, 1 has a limit of 3: proxy 3 is deleted, and 2
        // and 1 move to the front.
        if (p->inlet_number < wanted + first_proxy)
            array[kept++] = p;
        else
            proxy_delete(p);
    }
    // Growing continues after the highest number held: with proxy 1 alone and a new count of 4,
    // proxies 2 and 3 are appended.
    for (long n = held + first_proxy; kept < wanted; ++n)
        array[kept++] = proxy_append(x, n, stuffloc);
    // Only the old array goes; the proxies kept now stand in the new one.
    sysmem_freeptr(old);
    *inlets = array;
    return 0;
}

// Deletes up to the closing null, then frees the array. The caller's own pointer is not cleared
// and must not be used again.
long patcherdomain_freeinlets(object *, void **inlets)
{
    for (long i = 0; inlets && inlets[i]; ++i)
        proxy_delete(inlets[i]);
    sysmem_freeptr(inlets);
    return 0;
}

long patcherdomain_makeoutlets(object *x, long count, struct outlet ***outlets, const char *type)
{
    // A single type name is passed on as a one-element list with ntypes -1, which type_at reads as
    // the same type for every outlet. Without a name the outlets get no type.
    symbol *one = type ? gensym(type) : nullptr;
    return patcherdomain_makeoutlets_with_types(x, count, outlets, one ? -1 : 0, one ? &one : nullptr);
}

long patcherdomain_makeoutlets_with_types(object *x, long count, struct outlet ***outlets, long ntypes,
                                          symbol **types)
{
    if (!outlets)
        return 0;
    *outlets = nullptr;
    if (count < 1)
        return 0;
    outlet **array = new_array<outlet>(count);
    // Made right to left so that each lands at the head of the chain: the k-th made is outlet count-1-k.
    for (long k = 0; k < count; ++k) {
        symbol *type = type_at(k, ntypes, types);
        array[count - 1 - k] = outlet_new(x, type ? type->name : nullptr);
    }
    *outlets = array;
    return 0;
}

long patcherdomain_outlets_resize_with_types(object *x, long count, struct outlet ***outlets, long oldcount,
                                             long ntypes, symbol **types)
{
    if (!outlets)
        return 0;
    outlet **old = *outlets;
    if (count < 1) {
        // Deleting from the highest index down leaves the positions of the remaining outlets
        // unchanged for outlet_nth.
        for (long i = oldcount - 1; i >= 0; --i)
            if (outlet *o = outlet_nth(x, i))
                outlet_delete(o);
        sysmem_freeptr(old);
        *outlets = nullptr;
        return 0;
    }
    outlet **array = new_array<outlet>(count);
    const long kept = std::min({oldcount, count, count_of(reinterpret_cast<void **>(old))});
    for (long i = 0; i < kept; ++i) {
        array[i] = old[i];
        // Without a type list the outlets kept retain their types; with one, a place beyond its
        // end is set to null.
        if (types)
            outlet_settype(array[i], type_at(i, ntypes, types));
    }
    for (long i = kept; i < count; ++i)
        array[i] = outlet_append(x, nullptr, type_at(i, ntypes, types));
    for (long i = oldcount - 1; i >= count; --i)
        if (outlet *o = outlet_nth(x, i))
            outlet_delete(o);
    sysmem_freeptr(old);
    *outlets = array;
    return 0;
}

long patcherdomain_outlets_resize(object *x, long count, struct outlet ***outlets, long oldcount, const char *type)
{
    symbol *one = type ? gensym(type) : nullptr;
    return patcherdomain_outlets_resize_with_types(x, count, outlets, oldcount, one ? -1 : 0, one ? &one : nullptr);
}

// Frees the array alone. Unlike patcherdomain_freeinlets, it does not delete what the array points
// to.
long patcherdomain_freeoutlets(object *, struct outlet **outlets)
{
    sysmem_freeptr(outlets);
    return 0;
}
