// multigraph_test.cpp: building graphs: refused loops and self-feeding edges, sources and sinks kept up to
// date, removal and freeing that leave no edge behind, the walks and the dependency order.
#include "multigraph_fixture.h"
#include "vorl/class.h"

namespace {

using vorl::test::GraphTest;

TEST_F(GraphTest, ClassesAreRegistered)
{
    for (const char *name : {"graph", "multinode", "multiedge", "multigraph_scheduler"})
        EXPECT_NE(class_findbyname(gensym("nobox"), gensym(name)), nullptr) << name;
    // The class goes by the name graph, not by that of the C type.
    EXPECT_EQ(object_classname(graph), gensym("graph"));
}

TEST_F(GraphTest, ConnectRefusesAnEdgeThatClosesALoop)
{
    add("a"), add("b"), add("c");
    ASSERT_EQ(connect("a", "b"), 0);
    ASSERT_EQ(connect("b", "c"), 0);
    // The edges lead from a over b to c, so this one would close a loop of three nodes; the next
    // would close one of two.
    EXPECT_EQ(connect("c", "a"), -1);
    EXPECT_EQ(connect("b", "a"), -1);
    EXPECT_EQ(linklist_getsize(graph->edges), 2);
    // The relaxed call accepts the direction just refused, so code that walks a graph can't count
    // on it being free of loops.
    EXPECT_EQ(multigraph_connect_relaxed(graph, node("b"), 1, node("a"), 1, nullptr, 2), 0);
    EXPECT_EQ(linklist_getsize(graph->edges), 3);
}

TEST_F(GraphTest, NodeFeedingItselfIsRefusedBothWays)
{
    add("a");
    EXPECT_EQ(connect("a", "a"), -1);
    // Relaxed or not, a node can't feed itself, even from one place to another.
    EXPECT_EQ(multigraph_connect_relaxed(graph, node("a"), 0, node("a"), 1, nullptr, 2), -1);
    EXPECT_EQ(node("a")->nincoming, 0);
    EXPECT_EQ(linklist_getsize(graph->edges), 0);
}

TEST_F(GraphTest, ConnectRefusesNullNodesAndIndexesOutOfRange)
{
    add("a"), add("b");
    EXPECT_EQ(multigraph_connect(graph, nullptr, 0, node("b"), 0, nullptr, 2), -1);
    // The nodes have outlets 0 and 1, so 2 is the first index out of range.
    EXPECT_EQ(connect("a", "b", 2, 0), -1);
    EXPECT_EQ(connect("a", "b", 0, -1), -1);
    EXPECT_EQ(linklist_getsize(graph->edges), 0);
}

TEST_F(GraphTest, SourcesAndSinksFollowTheEdges)
{
    add("a"), add("b");
    // A node without edges is a source and a sink at once.
    EXPECT_EQ(names(graph->sources), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(graph->sinks), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(connect("a", "b"), 0);
    EXPECT_EQ(names(graph->sources), (std::vector<std::string>{"a"}));
    EXPECT_EQ(names(graph->sinks), (std::vector<std::string>{"b"}));
    ASSERT_EQ(connect("a", "b", 1, 1), 0);
    // The second edge from a to b remains, so a doesn't become a sink yet.
    EXPECT_EQ(multigraph_disconnect(graph, node("a"), 0, node("b"), 0), 0);
    EXPECT_EQ(names(graph->sinks), (std::vector<std::string>{"b"}));
    EXPECT_EQ(multigraph_disconnect(graph, node("a"), 1, node("b"), 1), 0);
    EXPECT_EQ(names(graph->sources), (std::vector<std::string>{"a", "b"}));
    // A node that becomes a sink again joins at the end of the list, so a now follows b.
    EXPECT_EQ(names(graph->sinks), (std::vector<std::string>{"b", "a"}));
    // The edge is gone already, and a second attempt answers -1.
    EXPECT_EQ(multigraph_disconnect(graph, node("a"), 1, node("b"), 1), -1);
    EXPECT_EQ(linklist_getsize(graph->edges), 0);
}

TEST_F(GraphTest, RemoveFreesTheNodesEdgesButNotTheNode)
{
    add("a"), add("b"), add("c");
    connect("a", "b"), connect("b", "c");
    // Answers the number of edges that went with the node: one coming in and one going out.
    EXPECT_EQ(multigraph_remove(graph, node("b")), 2);
    EXPECT_EQ(node("b")->nincoming + node("b")->noutgoing, 0);
    EXPECT_EQ(node("a")->noutgoing, 0);
    EXPECT_EQ(linklist_getsize(graph->edges), 0);
    EXPECT_EQ(names(graph->sources), (std::vector<std::string>{"a", "c"}));
    // c was the only sink; a lost its last outgoing edge and was added after it.
    EXPECT_EQ(names(graph->sinks), (std::vector<std::string>{"c", "a"}));
    // The graph no longer holds the node, so the test frees it.
    object_free(node("b"));
}

TEST(Multinode, FreeingANodeDetachesItsEdgesFromItsNeighbours)
{
    vorl::test::objects_up();
    multinode *a = multinode_new(1, 1, nullptr, 2), *b = multinode_new(1, 1, nullptr, 2),
              *c = multinode_new(1, 1, nullptr, 2);
    multiedge *in = multinode_connect(a, 0, b, 0, nullptr, 2), *out = multinode_connect(b, 0, c, 0, nullptr, 2);
    ASSERT_TRUE(in && out);
    // The edges live on as objects of their own and are only taken out of the lists of a and c, so
    // they are freed separately below.
    object_free(b);
    EXPECT_EQ(a->noutgoing, 0);
    EXPECT_EQ(linklist_getsize(a->outlets[0]), 0);
    EXPECT_EQ(c->nincoming, 0);
    EXPECT_EQ(linklist_getsize(c->inlets[0]), 0);
    for (void *x : {static_cast<void *>(in), static_cast<void *>(out), static_cast<void *>(a), static_cast<void *>(c)})
        object_free(x);
}

TEST(Multinode, ConnectAndDisconnectKeepListsAndCounts)
{
    vorl::test::objects_up();
    multinode *a = multinode_new(0, 2, nullptr, 2), *b = multinode_new(3, -4, nullptr, 2);
    // A negative number of outlets is taken as 0.
    EXPECT_EQ(b->noutlets, 0);
    // Three inlets have the indexes 0 to 2.
    EXPECT_EQ(multinode_connect(a, 0, b, 3, nullptr, 2), nullptr);
    multiedge *e = multinode_connect(a, 1, b, 2, nullptr, 2);
    ASSERT_NE(e, nullptr);
    // multiedge_new enters the edge in the lists of the nodes but leaves their counts alone, which
    // is why both counts below are 1 and not 2.
    multiedge *uncounted = multiedge_new(a, 0, b, 0, nullptr, 2);
    EXPECT_EQ(uncounted->to, b);
    EXPECT_EQ(a->noutgoing, 1);
    EXPECT_EQ(b->nincoming, 1);
    // All four values must match: the edge ends at inlet 2, so asking for inlet 1 finds nothing.
    EXPECT_EQ(multinode_disconnect(a, 1, b, 1), nullptr);
    // Hands back the edge instead of freeing it, so the caller has to do that.
    EXPECT_EQ(multinode_disconnect(a, 1, b, 2), e);
    EXPECT_EQ(a->noutgoing, 0);
    EXPECT_EQ(linklist_getsize(b->inlets[2]), 0);
    object_free(e);
    object_free(a);  // detaches the uncounted edge from b
    EXPECT_EQ(linklist_getsize(b->inlets[0]), 0);
    object_free(uncounted);
    object_free(b);
}

TEST(Multinode, ResizeKeepsTheFirstPlacesAndAnswersMinusOne)
{
    vorl::test::objects_up();
    multinode *a = multinode_new(1, 3, nullptr, 2), *b = multinode_new(2, 1, nullptr, 2);
    multiedge *e = multinode_connect(a, 0, b, 1, nullptr, 2);
    // -1 is no sign of failure here, as the checks below show the new size in place.
    EXPECT_EQ(multinode_resizeio(b, 4, 1), -1);
    EXPECT_EQ(b->ninlets, 4);
    EXPECT_EQ(linklist_getindex(b->inlets[1], 0), e);
    EXPECT_EQ(linklist_getsize(b->inlets[3]), 0);
    // Asking for the size the node already has gives the same answer.
    EXPECT_EQ(multinode_resizeio(a, 1, 3), -1);
    // Down to no inlets and one outlet. The edge leaves from outlet 0, which is kept, so it can
    // still be found and disconnected below.
    EXPECT_EQ(multinode_resizeio(a, 0, 1), -1);
    EXPECT_EQ(a->ninlets, 0);
    EXPECT_EQ(a->noutlets, 1);
    EXPECT_EQ(multinode_disconnect(a, 0, b, 1), e);
    for (void *x : {static_cast<void *>(e), static_cast<void *>(a), static_cast<void *>(b)})
        object_free(x);
}

// Records what the walk hands over in order: nodes, or their data when the flags ask for it.
long collect(void *thing, void *out)
{
    static_cast<std::vector<void *> *>(out)->push_back(thing);
    return 0;
}

TEST_F(GraphTest, WalkOnceWithoutRecursionGivesANeighbourOnce)
{
    add("a"), add("b"), add("c");
    // Two edges lead from a to b, yet b is expected once; c is a step further and stays out of a
    // walk over neighbours.
    connect("a", "b", 0, 0), connect("a", "b", 1, 1), connect("b", "c");
    std::vector<void *> seen;
    multinode_iterfun(node("a"), MULTINODE_ITER_ONCE | MULTINODE_ITER_NEIGHBOURS, collect, &seen);
    EXPECT_EQ(seen, (std::vector<void *>{node("b")}));
}

struct WalkCase {
    const char *name;
    const char *start;
    long flags;
    std::vector<std::string> expected;
};

class GraphWalk : public GraphTest, public testing::WithParamInterface<WalkCase> {};

// On a -> b, a -> c, b -> d, c -> d.
TEST_P(GraphWalk, VisitsAsTheFlagsSay)
{
    for (const char *n : {"a", "b", "c", "d"})
        add(n);
    connect("a", "b", 0), connect("a", "c", 1), connect("b", "d"), connect("c", "d", 0, 1);
    const WalkCase &c = GetParam();
    std::vector<void *> seen;
    multinode_iterfun(node(c.start), c.flags, collect, &seen);
    std::vector<std::string> got;
    // With the data flag the walk hands over the name itself; otherwise it is a node, whose name
    // has to be looked up.
    for (void *thing : seen)
        got.push_back((c.flags & MULTINODE_ITER_DATA) ? static_cast<const char *>(thing)
                                                      : name_of(static_cast<multinode *>(thing)));
    EXPECT_EQ(got, c.expected);
}

// The walk goes deep first: from a it takes b and d, then c and d again, as two paths lead there.
// The once flag drops the second d. The start node is left out unless asked for with
// MULTINODE_ITER_SELF.
INSTANTIATE_TEST_SUITE_P(
    Flags, GraphWalk,
    testing::Values(WalkCase{"Downstream", "a", 0, {"b", "d", "c", "d"}},
                    WalkCase{"DownstreamOnce", "a", MULTINODE_ITER_ONCE, {"b", "d", "c"}},
                    WalkCase{"UpstreamData", "d", MULTINODE_ITER_UPSTREAM | MULTINODE_ITER_DATA, {"b", "a", "c", "a"}},
                    WalkCase{"WithStartNode", "b", MULTINODE_ITER_SELF, {"b", "d"}},
                    WalkCase{"NeighboursOnly", "a", MULTINODE_ITER_NEIGHBOURS, {"b", "c"}},
                    WalkCase{"SinkHasNothingDownstream", "d", MULTINODE_ITER_ONCE, {}}),
    vorl::test::CaseName{});

TEST_F(GraphTest, DescendantsFollowOutgoingEdges)
{
    add("a"), add("b"), add("c");
    connect("a", "b"), connect("b", "c");
    EXPECT_EQ(multinode_hasdescendant(node("a"), node("c")), 1);
    EXPECT_EQ(multinode_hasdescendant(node("c"), node("a")), 0);
    // A node is not counted as its own descendant.
    EXPECT_EQ(multinode_hasdescendant(node("a"), node("a")), 0);
}

TEST_F(GraphTest, DiamondChainPutsFeedersFirst)
{
    // Added in reverse, so a chain that merely followed the order of adding would fail.
    for (const char *n : {"d", "c", "b", "a"})
        add(n);
    connect("a", "b", 0), connect("a", "c", 1), connect("b", "d"), connect("c", "d", 0, 1);
    // Set to a node beforehand, so the null found afterwards shows that the call writes it even
    // when there is no loop.
    multinode *cycle = node("a");
    _linklist *chain = multigraph_dependency_chain(graph, &cycle);
    EXPECT_EQ(cycle, nullptr);
    const std::vector<std::string> order = names(chain);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front(), "a");
    EXPECT_EQ(order.back(), "d");
    // Only the list goes; its nodes still belong to the graph and are used again below.
    linklist_chuck(chain);
    // The chain of a single node holds what feeds it and the node itself, so c and d stay out.
    chain = multinode_dependency_chain(node("b"), &cycle);
    EXPECT_EQ(names(chain), (std::vector<std::string>{"a", "b"}));
    linklist_chuck(chain);
}

TEST_F(GraphTest, ChainOfALoopIsNullAndNamesANodeOfIt)
{
    add("a"), add("b"), add("s");
    // The edge to s gives the graph a sink; a and b, feeding each other, would leave it without
    // one.
    connect("a", "b"), connect("b", "s");
    ASSERT_EQ(multigraph_connect_relaxed(graph, node("b"), 1, node("a"), 1, nullptr, 2), 0);
    multinode *cycle = nullptr;
    EXPECT_EQ(multigraph_dependency_chain(graph, &cycle), nullptr);
    // Which of the two is named is left open.
    EXPECT_TRUE(cycle == node("a") || cycle == node("b"));
}

TEST_F(GraphTest, ChainOfALoopAwayFromTheStartEnds)
{
    add("x"), add("b"), add("c"), add("s");
    // x is a source and s a sink outside the loop, and an edge joins them directly. A search from
    // either end meets sound nodes first and must still come to an end once it enters the loop
    // between b and c.
    connect("x", "b"), connect("b", "c"), connect("c", "s"), connect("x", "s", 1, 1);
    ASSERT_EQ(multigraph_connect_relaxed(graph, node("c"), 1, node("b"), 1, nullptr, 2), 0);
    multinode *cycle = nullptr;
    EXPECT_EQ(multigraph_dependency_chain(graph, &cycle), nullptr);
    // x and s are not part of the loop, so naming one of them would be wrong.
    EXPECT_TRUE(cycle == node("b") || cycle == node("c"));
}

// Index of every node in the list.
std::map<multinode *, size_t> positions(_linklist *list)
{
    std::map<multinode *, size_t> at;
    // Since C++17 the right side of an assignment is evaluated first, so the size is read before
    // the new key is added and the positions start at 0.
    for (linklistelem *e = list->head; e; e = e->next)
        at[static_cast<multinode *>(e->obj)] = at.size();
    return at;
}

TEST_F(GraphTest, ChainOfARandomGraphKeepsEveryEdgeInOrder)
{
    random_graph(300, 3, 11);
    // Null is accepted in place of the address for a node of a loop.
    _linklist *chain = multigraph_dependency_chain(graph, nullptr);
    ASSERT_NE(chain, nullptr);
    const auto at = positions(chain);
    // The map counts different nodes, so 300 means that none is missing from the chain.
    EXPECT_EQ(at.size(), 300u);
    for (linklistelem *e = graph->edges->head; e; e = e->next) {
        auto *edge = static_cast<multiedge *>(e->obj);
        EXPECT_LT(at.at(edge->from), at.at(edge->to));
    }
    linklist_chuck(chain);
}

}  // namespace
