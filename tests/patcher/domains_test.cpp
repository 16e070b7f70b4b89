// Patcher domains: a namespace of domain classes whose cords build one loop-free graph per patcher and
// domain, the right-to-left order of an outlet's edges, and the inlet and outlet arrays of domain
// objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet.h"
#include "kernel/inout/proxy.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/patcherdomain.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// gensym returns the same symbol for the same name, so domains can be compared by pointer in the
// methods below.
symbol *domain() { return gensym("testgraph"); }
symbol *name_space() { return gensym("dsp.domaintest"); }

// A domain object of two inlets and one outlet.
struct dnode {
    // Must stay the first member: the code casts between object pointers and dnode pointers.
    object ob;
    // Null when the object was made outside a patcher, so code that follows it needs a box in a
    // patcher.
    multinode *node;
    // Filled in by patcherdomain_node_new and shared with the other nodes of the same patcher and
    // domain. dnode_free gives up its node and does not free the graph itself.
    multigraph *graph;
    // Holds one proxy fewer than there are inlets, since the leftmost inlet is the object itself;
    // a null entry ends the array.
    void **inlets;
    outlet **outlets;
    // The address of this field is given to the proxies, which report the inlet number into it. It
    // has to live as long as they do.
    int64_t inlet_number;
};

// Declared ahead because dnode_class names it as the constructor, while its body calls
// dnode_class.
void *dnode_new(symbol *, long, atom *);

// Undoes dnode_new in the same order: node, inlets, outlets. For an object without a patcher the
// node passed on is null.
void dnode_free(dnode *x)
{
    patcherdomain_node_free(&x->ob, domain(), x->node);
    patcherdomain_freeinlets(&x->ob, x->inlets);
    patcherdomain_freeoutlets(&x->ob, x->outlets);
}

symbol *dnode_getdomain(dnode *, long, long) { return domain(); }
// Answers only for its own domain. Null for another domain keeps the object out of that domain's
// graph.
multinode *dnode_getmultinode(dnode *x, symbol *d, long, long) { return d == domain() ? x->node : nullptr; }
multigraph *dnode_getmultigraph(dnode *x, symbol *d) { return d == domain() ? x->graph : nullptr; }
void dnode_anything(dnode *, symbol *, long, atom *) {}

vorlclass *dnode_class()
{
    // The static initializer runs once per process, so the class is built and registered a single
    // time although each SetUp calls this function.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("dnode", as_method(dnode_new), as_method(dnode_free), sizeof(dnode), nullptr,
                                    AT_VARARGS, 0);
        class_addmethod(made, as_method(dnode_getdomain), "patcherdomain_getdomain", AT_DIRECT, 0);
        class_addmethod(made, as_method(dnode_getmultinode), "patcherdomain_getmultinode", AT_DIRECT, 0);
        class_addmethod(made, as_method(dnode_getmultigraph), "patcherdomain_getmultigraph", AT_DIRECT, 0);
        // The library's stock handlers are installed as they are; the tests reach them through
        // cords and also call them directly.
        class_addmethod(made, as_method(patcherdomain_simple_connectionaccept), "connectionaccept", AT_DIRECT, 0);
        class_addmethod(made, as_method(patcherdomain_simple_patchlineupdate), "patchlineupdate", AT_DIRECT, 0);
        class_addmethod(made, as_method(dnode_anything), "anything", AT_VARARGS, 0);
        // The flag is set before the class is registered, so the namespace receives the finished
        // class.
        made->flags |= CLASS_FLAG_BOX;
        patcherdomain_class_register(name_space(), made);
        return made;
    }();
    return c;
}

void *dnode_new(symbol *, long, atom *)
{
    // Allocation goes through dnode_class, so a dnode can also be made before a fixture has asked
    // for the class.
    auto *x = static_cast<dnode *>(object_alloc(dnode_class()));
    // The counts 2 and 1 must match the arrays made below, since the graph keeps its edges by
    // outlet and inlet index.
    x->node = patcherdomain_node_new(&x->ob, domain(), 2, 1, &x->graph);
    // Two inlets give a single proxy, for inlet 1.
    patcherdomain_makeinlets(&x->ob, 2, &x->inlets, &x->inlet_number);
    patcherdomain_makeoutlets(&x->ob, 1, &x->outlets, nullptr);
    return x;
}

// Not reset by the fixture; a test that reads it sets it to 0 first.
long g_created = 0;

// The namespace's creation function: counts, then makes the class named.
object *create_counted(symbol *ns, symbol *name, long argc, atom *argv)
{
    ++g_created;
    return object_new_typed(ns, name, argc, argv);
}

class PatcherDomains : public vorl::test::PatcherRun {
protected:
    void SetUp() override
    {
        PatcherRun::SetUp();
        // The namespace is set up before the first registration into it. Later tests repeat this
        // call, and the namespace stays usable.
        patcherdomain_namespace_init(name_space(), as_method(create_counted));
        dnode_class();
    }
    void TearDown() override
    {
        // Patchers go first, so the nodes and graphs of their boxes are released while the base
        // fixture is still up.
        for (object *p : made_)
            object_free(p);
        PatcherRun::TearDown();
    }

    // A patcher of the test namespace with dnode boxes A, B, C, ... at the given x positions.
    _jpatcher *patch(const std::vector<double> &xs, const std::vector<double> &ys = {})
    {
        std::string text = R"({"patcher":{"boxes":[)";
        // For example, patch({0, 100}) writes box A at x 0 and box B at x 100, both at y 0. A
        // missing entry in ys counts as 0, and ids simply count up from 'A'.
        for (size_t i = 0; i < xs.size(); ++i)
            text += (i ? "," : "") + std::string(R"({"box":{"id":")") + char('A' + i) +
                    R"(","vorlclass":"newobj","text":"dnode","patching_rect":[)" + std::to_string(xs[i]) + "," +
                    std::to_string(i < ys.size() ? ys[i] : 0.0) + ",60,20]}}";
        text += "]}}";
        // The namespace is passed to the loader, so the text "dnode" in a newobj box is looked up
        // there.
        object *p = jpatcher_load_frombuffer_namespace(nullptr, 0, text.c_str(), static_cast<long>(text.size()), 0,
                                                       nullptr, name_space());
        if (p)
            made_.push_back(p);
        return reinterpret_cast<_jpatcher *>(p);
    }
    static t_jbox *box(_jpatcher *p, char id) { return jpatcher_getboxfromid(p, gensym(std::string(1, id).c_str())); }
    // The cast holds only for boxes that contain a dnode, which is what patch makes.
    static dnode *node(_jpatcher *p, char id) { return reinterpret_cast<dnode *>(jbox_getobject(box(p, id))); }
    // Uses outlet 0, the only one a dnode has. Returns the new cord or null.
    static object *connect(_jpatcher *p, char from, char to, long inlet = 0)
    {
        return jpatcher_doconnectobj(p, box(p, from), 0, box(p, to), inlet);
    }

    std::vector<object *> made_;
};

TEST_F(PatcherDomains, BoxesOfTheNamespaceAreMadeThroughItsCreationFunctionIntoOneGraph)
{
    // The count begins before the first patcher is loaded and is read before the second one, so
    // the two boxes of p give exactly 2.
    g_created = 0;
    _jpatcher *p = patch({0, 100});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(node(p, 'A'), nullptr);
    EXPECT_STREQ(object_classname(node(p, 'A'))->name, "dnode");
    EXPECT_EQ(g_created, 2);
    EXPECT_NE(node(p, 'A')->graph, nullptr);
    EXPECT_EQ(node(p, 'A')->graph, node(p, 'B')->graph) << "one graph per patcher and domain";
    _jpatcher *q = patch({0});
    EXPECT_NE(node(q, 'A')->graph, node(p, 'A')->graph) << "another patcher has a graph of its own";
    // Compares the two lookups instead of expecting a class, so the check holds whether or not
    // "comment" is registered in the run: the namespace has it exactly when the box namespace
    // does.
    EXPECT_EQ(class_findbyname(name_space(), gensym("comment")) != nullptr,
              class_findbyname(_common_symbols->s_box, gensym("comment")) != nullptr);
    // Initializing an existing namespace again, even without a creation function, returns its
    // newobj class.
    EXPECT_EQ(patcherdomain_namespace_init(name_space(), nullptr), class_findbyname(name_space(), gensym("newobj")));
}

TEST_F(PatcherDomains, ACordClosingALoopIsRefusedByTheAcceptAndByTheUpdate)
{
    _jpatcher *p = patch({0, 100});
    ASSERT_NE(p, nullptr);
    // The destination box comes first in this call: it asks whether A may connect to B, which is
    // allowed while there are no cords.
    EXPECT_EQ(jbox_outletcanconnecttoinlet(box(p, 'B'), box(p, 'A'), 0, 0), 1);
    ASSERT_NE(connect(p, 'A', 'B'), nullptr);
    EXPECT_EQ(linklist_getsize(node(p, 'A')->node->outlets[0]), 1);
    EXPECT_EQ(jbox_outletcanconnecttoinlet(box(p, 'A'), box(p, 'B'), 0, 0), 0) << "B to A would close a loop";
    // Here the source comes first. The target is inlet 1 this time and is still refused, because a
    // loop is a matter of nodes and not of which inlet is used.
    EXPECT_EQ(patcherdomain_simple_connectionaccept(&node(p, 'B')->ob, &node(p, 'A')->ob, 0, 1, nullptr, nullptr), 0);

    // Made anyway, the cord is kept out of the graph and reported.
    clear_console();
    // The result is not checked; what counts is that B's outlet gains no edge and that the console
    // carries the message.
    connect(p, 'B', 'A');
    EXPECT_EQ(linklist_getsize(node(p, 'B')->node->outlets[0]), 0);
    bool reported = false;
    // Searches all the lines, so other output does not disturb the check, but the text has to
    // match exactly.
    for (const auto &line : console())
        reported = reported || line.text == "infinite loop connecting outlet 0 to (dnode) inlet 0";
    EXPECT_TRUE(reported);
    // Called directly on the source, the update reports the refused loop as -1.
    EXPECT_EQ(patcherdomain_simple_patchlineupdate(&node(p, 'B')->ob, nullptr, 1, &node(p, 'B')->ob, 0,
                                                   &node(p, 'A')->ob, 1),
              -1);
}

TEST_F(PatcherDomains, UpdatesFromTheDestinationOrWithoutNodesDoNothing)
{
    _jpatcher *p = patch({0, 100});
    ASSERT_NE(p, nullptr);
    object *a = &node(p, 'A')->ob, *b = &node(p, 'B')->ob;
    // The cord runs from A to B but the update is sent to B. It returns 0 and leaves the edge to
    // the source.
    EXPECT_EQ(patcherdomain_simple_patchlineupdate(b, nullptr, 1, a, 0, b, 0), 0);
    EXPECT_EQ(linklist_getsize(node(p, 'A')->node->outlets[0]), 0) << "only the source acts";
    // A linklist object answers none of the domain messages, so there is no node for the far end
    // of the cord.
    object *plain = object_new_typed(_common_symbols->s_nobox, gensym("linklist"), 0, nullptr);
    EXPECT_EQ(patcherdomain_simple_patchlineupdate(a, nullptr, 1, a, 0, plain, 0), 0);
    // 0 means different things in these two calls: the update had nothing to do, while the accept
    // refuses the cord.
    EXPECT_EQ(patcherdomain_simple_connectionaccept(a, plain, 0, 0, nullptr, nullptr), 0);
    object_free(plain);
}

TEST_F(PatcherDomains, AnOutletsEdgesRunRightToLeftThenBottomToTop)
{
    // B at x 100, C at x 300, D at x 300 further down.
    _jpatcher *p = patch({0, 100, 300, 300}, {0, 0, 0, 80});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(connect(p, 'A', 'B'), nullptr);
    ASSERT_NE(connect(p, 'A', 'C'), nullptr);
    ASSERT_NE(connect(p, 'A', 'D'), nullptr);
    std::vector<object *> order;
    _linklist *edges = node(p, 'A')->node->outlets[0];
    // The list order is the order of the outlet's edges; each edge leads to its target node, whose
    // data is the object that owns it.
    for (long i = 0; i < linklist_getsize(edges); ++i)
        order.push_back(static_cast<object *>(static_cast<multiedge *>(linklist_getindex(edges, i))->to->data));
    // D and C share x 300, so the lower one at y 80 comes before the one at y 0; B at x 100 is
    // last.
    EXPECT_EQ(order, (std::vector<object *>{&node(p, 'D')->ob, &node(p, 'C')->ob, &node(p, 'B')->ob}));
}

TEST_F(PatcherDomains, TheLastNodeTakesItsGraphAlongAndANewNodeMakesANewOne)
{
    _jpatcher *p = patch({0, 100});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(connect(p, 'A', 'B'), nullptr);
    // Made directly and not through a box, so no patcher surrounds it.
    object *loose = object_new_typed(name_space(), gensym("dnode"), 0, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(reinterpret_cast<dnode *>(loose)->node, nullptr) << "no patcher: no node";
    // This also exercises dnode_free with a null node.
    object_free(loose);

    // A node for the patcher joins its graph while the boxes live.
    multigraph *graph = nullptr;
    object *holder = &node(p, 'A')->ob;
    // Negative counts are taken as none, so -2 and -1 give a node with 0 inlets and 0 outlets.
    multinode *extra = patcherdomain_node_new(holder, domain(), -2, -1, &graph);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(graph, node(p, 'A')->graph);
    EXPECT_EQ(extra->ninlets, 0);
    EXPECT_EQ(extra->noutlets, 0);
    // No object's free function knows this extra node, so the test has to free it itself.
    EXPECT_EQ(patcherdomain_node_free(holder, domain(), extra), 0);
    // Only the nodes of A and B are left, and the graph stays alive because of them.
    EXPECT_EQ(linklist_getsize(graph->nodes), 2);

    // Freeing both boxes frees the graph; the next node starts a fresh one.
    object_free(box(p, 'A'));
    // The graph goes with this second box, so the local pointer graph must not be read from here
    // on.
    object_free(box(p, 'B'));
    _jpatcher *q = patch({0});
    // A single node shows that nothing of the earlier patcher's graph was carried over.
    EXPECT_EQ(linklist_getsize(node(q, 'A')->graph->nodes), 1);
}

// Inlet and outlet arrays on a bare object of the domain class.
class DomainArrays : public PatcherDomains {
protected:
    void SetUp() override
    {
        PatcherDomains::SetUp();
        // Allocated outside a patcher: the array functions need an object to hang inlets and
        // outlets on, but no domain node.
        owner = static_cast<object *>(object_alloc(plain_class()));
    }
    void TearDown() override
    {
        object_free(owner);
        PatcherDomains::TearDown();
    }
    static vorlclass *plain_class()
    {
        static vorlclass *const c = [] {
            vorlclass *made = class_new("domainarrays", nullptr, nullptr, sizeof(object), nullptr, 0);
            class_addmethod(made, as_method(dnode_anything), "anything", AT_VARARGS, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        return c;
    }
    static std::vector<int64_t> numbers(void **inlets)
    {
        std::vector<int64_t> out;
        // Walks to the null entry at the end. A null array and an empty one both give an empty
        // list, so tests using this do not tell them apart.
        for (long i = 0; inlets && inlets[i]; ++i)
            out.push_back(static_cast<proxy *>(inlets[i])->inlet_number);
        return out;
    }
    static std::vector<std::string> types(object *x, outlet **outlets)
    {
        std::vector<std::string> out;
        for (long i = 0; outlets && outlets[i]; ++i) {
            // The array must mirror the object's own outlets position by position; a type list
            // that looks right is not enough.
            EXPECT_EQ(outlets[i], outlet_nth(x, i)) << "entry " << i << " is outlet " << i;
            out.push_back(outlets[i]->type ? outlets[i]->type->name : "-");
        }
        return out;
    }

    object *owner = nullptr;
};

TEST_F(DomainArrays, InletsAreProxiesForInletOneAndUpHighestFirst)
{
    int64_t store = 0;
    // A non-null starting value, so the null seen after the first call must have been written by
    // it.
    void *stale[] = {&store, nullptr};
    void **inlets = stale;
    patcherdomain_makeinlets(owner, 1, &inlets, &store);
    EXPECT_EQ(inlets, nullptr);
    patcherdomain_makeinlets(owner, 3, &inlets, &store);
    // Three inlets need proxies for 2 and 1, as inlet 0 is the object itself.
    EXPECT_EQ(numbers(inlets), (std::vector<int64_t>{2, 1}));

    patcherdomain_inlets_resize(owner, 5, &inlets, 3);
    // Growing from 3 to 5 appends proxies 3 and 4 at the end and leaves the old ones in place.
    // After a resize the array index therefore says nothing about the inlet number.
    EXPECT_EQ(numbers(inlets), (std::vector<int64_t>{2, 1, 3, 4}));
    // The resize call is not given a store, yet the proxy for inlet 4 at index 3 uses the original
    // one.
    EXPECT_EQ(static_cast<proxy *>(inlets[3])->stuffloc, &store) << "new proxies report into the same store";
    // Shrinking loses the highest inlets wherever they stand in the array.
    patcherdomain_inlets_resize(owner, 2, &inlets, 5);
    // Two inlets leave just the proxy for inlet 1, which stood second; cutting the array's tail
    // would have kept proxy 2 instead.
    EXPECT_EQ(numbers(inlets), (std::vector<int64_t>{1}));
    patcherdomain_inlets_resize(owner, 0, &inlets, 2);
    EXPECT_EQ(numbers(inlets), std::vector<int64_t>{});
    EXPECT_EQ(patcherdomain_freeinlets(owner, inlets), 0);
}

TEST_F(DomainArrays, OutletTypesFollowTheOrderOutletsAreMadeOrResizedIn)
{
    symbol *ab[] = {gensym("a"), gensym("b")};
    struct Case {
        const char *name;
        long make, ntypes;
        symbol **types;
        std::vector<std::string> made;
    };
    // With three outlets and the types a and b, the first one made ends up rightmost and takes a,
    // the next takes b, and the leftmost gets none: "-", "b", "a". A count of -1 gives the first
    // type to all, and a null list leaves them untyped.
    const Case cases[] = {
        {"TypesFromTheRight", 3, 2, ab, {"-", "b", "a"}},
        {"OneTypeForAll", 3, -1, ab, {"a", "a", "a"}},
        {"NoTypes", 2, 2, nullptr, {"-", "-"}},
        {"NoOutlets", 0, 2, ab, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new object, so outlets from the previous case do not shift the
        // positions that types compares.
        object *x = static_cast<object *>(object_alloc(plain_class()));
        outlet **outlets = nullptr;
        EXPECT_EQ(patcherdomain_makeoutlets_with_types(x, c.make, &outlets, c.ntypes, c.types), 0);
        EXPECT_EQ(types(x, outlets), c.made);
        patcherdomain_freeoutlets(x, outlets);
        object_free(x);
    }
}

TEST_F(DomainArrays, ResizingOutletsAppendsDeletesAndRetypesFromTheLeft)
{
    symbol *ab[] = {gensym("a"), gensym("b")};
    outlet **outlets = nullptr;
    // Resizing from 0 hands out types from the left, so outlet 0 gets a, outlet 1 gets b and
    // outlet 2 none, the mirror image of making them.
    patcherdomain_outlets_resize_with_types(owner, 3, &outlets, 0, 2, ab);
    EXPECT_EQ(types(owner, outlets), (std::vector<std::string>{"a", "b", "-"}));
    // A type name applies to the outlets already there as well as to the appended one.
    patcherdomain_outlets_resize(owner, 4, &outlets, 3, "c");
    EXPECT_EQ(types(owner, outlets), (std::vector<std::string>{"c", "c", "c", "c"}));
    // The two rightmost outlets are deleted and the null type leaves the remaining ones as they
    // are.
    patcherdomain_outlets_resize(owner, 2, &outlets, 4, nullptr);
    EXPECT_EQ(types(owner, outlets), (std::vector<std::string>{"c", "c"})) << "without types the kept keep theirs";
    EXPECT_EQ(outlet_count(owner), 2);
    // Resizing to 0 also resets the array pointer to null, so the same variable can be filled
    // again by the call below.
    patcherdomain_outlets_resize(owner, 0, &outlets, 2, nullptr);
    EXPECT_EQ(outlets, nullptr);
    EXPECT_EQ(outlet_count(owner), 0);
    patcherdomain_makeoutlets(owner, 2, &outlets, "d");
    EXPECT_EQ(types(owner, outlets), (std::vector<std::string>{"d", "d"}));
    patcherdomain_freeoutlets(owner, outlets);
}

}  // namespace
