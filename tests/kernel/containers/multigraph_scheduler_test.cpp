// multigraph_scheduler_test.cpp: scheduled passes: every node handed out exactly once per pass, only after all the
// nodes feeding it were released, by one or several workers, pass after pass.
#include <atomic>
#include <mutex>
#include <vector>

#include "multigraph_fixture.h"

namespace {

using vorl::test::GraphTest;

// What one pass did: each node's ticket (the order its function began) and how often it ran.
struct PassRecord {
    // Starts at 0 for each record, so tickets number the calls of one pass.
    std::atomic<long> next_ticket{0};
    // Guards tickets, which several workers fill at once.
    std::mutex mutex;
    // A vector for each node, so that a second run shows up as a second ticket instead of
    // overwriting the first.
    std::map<multinode *, std::vector<long>> tickets;
};

void record_node(_sysparallel_worker *, multinode *node, void *data)
{
    auto *r = static_cast<PassRecord *>(data);
    // Drawn before the lock is taken, so it tells when the function began and not when the worker
    // got hold of the mutex.
    const long ticket = r->next_ticket.fetch_add(1);
    std::lock_guard lock(r->mutex);
    r->tickets[node].push_back(ticket);
}

class SchedulerTest : public GraphTest {
protected:
    // The scheduler is freed before the graph it was made from.
    void TearDown() override
    {
        object_free(scheduler);
        GraphTest::TearDown();
    }

    // a feeds b and c, and both feed d. The scheduler is made last, on the finished graph.
    void diamond()
    {
        for (const char *n : {"a", "b", "c", "d"})
            add(n);
        connect("a", "b", 0), connect("a", "c", 1), connect("b", "d"), connect("c", "d", 0, 1);
        scheduler = multigraph_scheduler_new(graph);
    }
    // Every node of the graph ran once and after every node feeding it.
    void expect_dependency_order(PassRecord &r)
    {
        // The map holds only nodes that ran, so this size together with one ticket for each node
        // means that none was left out or repeated.
        EXPECT_EQ(r.tickets.size(), static_cast<size_t>(linklist_getsize(graph->nodes)));
        for (auto &[node, tickets] : r.tickets)
            EXPECT_EQ(tickets.size(), 1u) << name_of(node);
        // Checking the direct edges is enough: the order along longer paths follows from them.
        for (linklistelem *e = graph->edges->head; e; e = e->next) {
            auto *edge = static_cast<multiedge *>(e->obj);
            EXPECT_LT(r.tickets[edge->from].front(), r.tickets[edge->to].front())
                << name_of(edge->from) << " -> " << name_of(edge->to);
        }
    }

    // Runs passes with the workers, each pass checked for dependency order and then by `check`.
    template <class Check>
    void run_passes(int passes, long workers, Check &&check)
    {
        // Made without data, because each pass hands over a record of its own below.
        multigraph_parallel_iterator *it = multigraph_parallel_iterator_new(scheduler, nullptr, record_node, workers, 0);
        for (int pass = 0; pass < passes; ++pass) {
            PassRecord record;
            multigraph_parallel_iterator_data(it, &record);
            EXPECT_EQ(multigraph_parallel_iterator_execute(it), 0);
            expect_dependency_order(record);
            check(record);
            // The same scheduler and iterator serve every pass, with this call between one execute
            // and the next. It comes after the checks here.
            multigraph_scheduler_complete(scheduler);
        }
        multigraph_parallel_iterator_free(it);
    }

    multigraph_scheduler *scheduler = nullptr;
};

TEST_F(SchedulerTest, OneWorkerHandsOutTheDiamondInOrder)
{
    diamond();
    // Only a has no node feeding it.
    EXPECT_EQ(scheduler->ready, 1);
    std::vector<std::string> order;
    // Each node is released before the next is acquired, since b and c become ready only through
    // the release of a. A null answer ends the pass.
    while (multinode *n = multigraph_scheduler_acquire(scheduler)) {
        order.push_back(name_of(n));
        multigraph_scheduler_release(scheduler, n);
    }
    // b and c may come in either order, so only the two ends are checked.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front(), "a");
    EXPECT_EQ(order.back(), "d");
    EXPECT_EQ(scheduler->ready, -1);
    // The done list keeps the nodes in the order they were released.
    EXPECT_EQ(names(scheduler->done), order);
}

TEST_F(SchedulerTest, ReleaseCountsTheNodesItMadeReady)
{
    diamond();
    multinode *a = multigraph_scheduler_acquire(scheduler);
    // Both b and c have a as their only feeder, so both become ready.
    EXPECT_EQ(multigraph_scheduler_release(scheduler, a), 2);
    multinode *first = multigraph_scheduler_acquire(scheduler);
    // d still waits for its other feeder; only the second release below makes it ready.
    EXPECT_EQ(multigraph_scheduler_release(scheduler, first), 0);
    multinode *second = multigraph_scheduler_acquire(scheduler);
    EXPECT_EQ(multigraph_scheduler_release(scheduler, second), 1);
}

struct WorkersCase {
    const char *name;
    long workers;
};

class SchedulerWorkers : public SchedulerTest, public testing::WithParamInterface<WorkersCase> {};

TEST_P(SchedulerWorkers, DiamondPassesRunEachNodeOnceInOrder)
{
    diamond();
    run_passes(3, GetParam().workers, [this](PassRecord &record) {
        // With four nodes the tickets are 0 to 3. Whatever the number of workers, a has to begin
        // first and d last.
        EXPECT_EQ(record.tickets[node("a")].front(), 0);
        EXPECT_EQ(record.tickets[node("d")].front(), 3);
    });
}

TEST_P(SchedulerWorkers, RandomGraphPassRunsEachNodeOnceAfterItsFeeders)
{
    // The fixed seed gives the same 400 nodes in each run. Edges lead from earlier to later nodes,
    // so no loop can arise.
    random_graph(400, 2, 5);
    scheduler = multigraph_scheduler_new(graph);
    run_passes(2, GetParam().workers, [](PassRecord &) {});
}

INSTANTIATE_TEST_SUITE_P(Workers, SchedulerWorkers,
                         testing::Values(WorkersCase{"One", 1}, WorkersCase{"Two", 2}, WorkersCase{"Four", 4}),
                         vorl::test::CaseName{});

TEST_F(SchedulerTest, EmptyGraphPassDoesNothing)
{
    scheduler = multigraph_scheduler_new(graph);
    PassRecord record;
    multigraph_parallel_iterator *it = multigraph_parallel_iterator_new(scheduler, &record, record_node, 2, 0);
    // With no node to hand out, the two workers must still come to an end and answer 0.
    EXPECT_EQ(multigraph_parallel_iterator_execute(it), 0);
    EXPECT_TRUE(record.tickets.empty());
    multigraph_parallel_iterator_free(it);
}

TEST_F(SchedulerTest, IteratorHandsItselfWhenGivenNoData)
{
    diamond();
    multigraph_parallel_iterator *it = multigraph_parallel_iterator_new(scheduler, nullptr, record_node, 2, 0);
    EXPECT_EQ(it->data, it);
    // The number of workers asked for becomes the maximum of the task.
    EXPECT_EQ(it->task->maximum, 2);
    multigraph_parallel_iterator_free(it);
}

}  // namespace
