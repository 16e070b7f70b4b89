// sysparallel_test.cpp: parallel tasks: worker counts, every worker run once per execution with the
// caller running the last, a shared pool refusing a second task while busy, the high-priority budget
// of nested executions, the timing fields and the attributes over the fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "vorl/class.h"
#include "kernel/parallel/sysparallel.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"

namespace {

using vorl::as_method;

// Runs parallel tasks whose workers write their id, thread and worker count into a shared Record,
// and checks the Record once the execution has returned. Tests build tasks with make(), change
// priority or flags, execute, then read what was recorded. The gated and nesting workers replace
// the recording one where a pool must be held busy or a task must run inside another. hardware()
// is the processor count the expectations are measured against, with a floor of 1 because the
// standard library may answer 0.
long hardware() { return std::max(1L, static_cast<long>(std::thread::hardware_concurrency())); }

// What the workers of one execution did.
struct Record {
    // Guards the vectors while several workers append. The tests read them without it, after
    // execute has returned.
    std::mutex mutex;
    std::vector<int64_t> ids;
    std::vector<systhread> threads;
    // The count as the worker saw it while running, which may differ from the task's count
    // afterwards.
    std::vector<int64_t> workercounts;
};

// All three appends happen under one lock, so the same index in the three vectors describes the
// same worker.
void *record_worker(_sysparallel_worker *w)
{
    auto *r = static_cast<Record *>(w->data);
    std::lock_guard lock(r->mutex);
    r->ids.push_back(w->id);
    r->threads.push_back(systhread_self());
    r->workercounts.push_back(w->task->workercount);
    return nullptr;
}

// Tasks are kernel objects and must go through object_free, not delete.
struct TaskDeleter {
    void operator()(_sysparallel_task *x) const { object_free(x); }
};
using Task = std::unique_ptr<_sysparallel_task, TaskDeleter>;

class Sysparallel : public testing::Test {
protected:
    void SetUp() override { vorl::test::objects_up(); }
    // Every task made here shares the fixture's record. Creation can fail, so the priority is set
    // only on a task that exists.
    Task make(long count, int8_t priority = 0)
    {
        Task t(sysparallel_task_new(&record, as_method(record_worker), count));
        if (t)
            t->priority = priority;
        return t;
    }
    Record record;
};

// A count of 0 asks for one worker per processor, and 64 is the ceiling: 0 on 8 processors gives
// 8, and 100 gives 64 with ids 0 to 63.
TEST_F(Sysparallel, WorkerCountsAtCreation)
{
    EXPECT_EQ(sysparallel_task_new(&record, nullptr, 4), nullptr);
    const Task zero = make(0);
    EXPECT_EQ(zero->maximum, std::min(hardware(), 64L));
    const Task many = make(100);
    EXPECT_EQ(many->maximum, 64);
    EXPECT_EQ(many->workercount, 64);
    EXPECT_EQ(many->workers[63]->id, 63);
    EXPECT_EQ(many->workers[63]->task, many.get());
    EXPECT_EQ(sysparallel_processorcount(), hardware());
    EXPECT_EQ(sysparallel_physical_processorcount(), hardware());
}

// The count made at creation is the upper limit from then on. Of a task made with 8 workers, -3
// selects 3, 20 is held to 8, and 0 selects the processor count, again at most 8.
TEST_F(Sysparallel, WorkercountTakesTheMagnitudeWithinTheMaximum)
{
    const Task t = make(8);
    EXPECT_EQ(sysparallel_task_workercount(t.get(), -3), 0);
    EXPECT_EQ(t->workercount, 3);
    sysparallel_task_workercount(t.get(), 20);
    EXPECT_EQ(t->workercount, 8);
    sysparallel_task_workercount(t.get(), 0);
    EXPECT_EQ(t->workercount, std::min(hardware(), 8L));
}

TEST_F(Sysparallel, FirstTaskRegistersTheClasses)
{
    const Task t = make(1);
    EXPECT_NE(class_findbyname(gensym("nobox"), gensym("sysparallel_task")), nullptr);
    EXPECT_NE(class_findbyname(gensym("nobox"), gensym("sysparallel_worker")), nullptr);
}

struct PriorityCase {
    const char *name;
    int8_t priority;
};

class SysparallelExecute : public Sysparallel, public testing::WithParamInterface<PriorityCase> {};

// With 4 workers the sorted ids must be 0, 1, 2, 3, whatever order they ran in, and worker 3 must
// have run on the calling thread. Three passes show that a task can be executed repeatedly.
TEST_P(SysparallelExecute, RunsEveryWorkerOnceAndTheLastOnTheCaller)
{
    const Task t = make(4, GetParam().priority);
    for (int pass = 0; pass < 3; ++pass) {
        // Without clearing, the ids of earlier passes would pile up and the comparison would fail
        // from the second pass on.
        record.ids.clear();
        record.threads.clear();
        ASSERT_EQ(sysparallel_task_execute(t.get()), 0);
        // A copy is sorted, because record.ids must keep its order to stay in step with
        // record.threads.
        std::vector<int64_t> ids = record.ids;
        std::sort(ids.begin(), ids.end());
        const int64_t count = t->workercount;
        std::vector<int64_t> expected(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
            expected[static_cast<size_t>(i)] = i;
        EXPECT_EQ(ids, expected);
        // The place at which the last worker recorded itself, used below as the index of its
        // thread.
        const auto last = std::find(record.ids.begin(), record.ids.end(), count - 1) - record.ids.begin();
        EXPECT_TRUE(systhread_equal(record.threads[static_cast<size_t>(last)], systhread_self()));
    }
    EXPECT_EQ(t->workercount, 4);
}

INSTANTIATE_TEST_SUITE_P(Priorities, SysparallelExecute,
                         testing::Values(PriorityCase{"Low", 0}, PriorityCase{"Medium", SYSPARALLEL_PRIORITY_MEDIUM},
                                         PriorityCase{"High", SYSPARALLEL_PRIORITY_HIGH},
                                         PriorityCase{"OwnPool", SYSPARALLEL_PRIORITY_OWN_POOL}),
                         vorl::test::CaseName{});

// The only worker is also the last one, so no other thread takes part.
TEST_F(Sysparallel, SingleWorkerRunsOnTheCaller)
{
    const Task t = make(1);
    ASSERT_EQ(sysparallel_task_execute(t.get()), 0);
    ASSERT_EQ(record.threads.size(), 1u);
    EXPECT_TRUE(systhread_equal(record.threads[0], systhread_self()));
}

// The pool's thread records that have a thread.
int started_threads(const _sysparallel_pool *pool)
{
    // Counts the started flags, not the records: a pool can hold records whose threads were never
    // started.
    return static_cast<int>(std::count_if(pool->threads.begin(), pool->threads.end(),
                                          [](const auto &record) { return record.started; }));
}

// The caller takes one share itself, so three workers need two pool threads and one worker needs
// none. Own pools are used so that threads started for other tasks do not enter the count.
TEST_F(Sysparallel, OnlyTasksOfTwoOrMoreWorkersStartPoolThreads)
{
    const Task one = make(1, SYSPARALLEL_PRIORITY_OWN_POOL);
    ASSERT_EQ(sysparallel_task_execute(one.get()), 0);
    // The pool exists even when no thread was started; it is checked before started_threads
    // follows the pointer.
    ASSERT_NE(one->pool, nullptr);
    EXPECT_EQ(started_threads(one->pool), 0);
    const Task three = make(3, SYSPARALLEL_PRIORITY_OWN_POOL);
    ASSERT_EQ(sysparallel_task_execute(three.get()), 0);
    EXPECT_EQ(started_threads(three->pool), 2);
}

// A worker made outside a task's own set has id 0 and runs directly when it gets the execute
// message. Creation needs both a function and a task, and yields null when either is missing.
TEST_F(Sysparallel, AFreeStandingWorkerRunsOnTheCallerAndIsFreed)
{
    const Task owner = make(2);
    _sysparallel_worker *w = sysparallel_worker_new(&record, as_method(record_worker), owner.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sysparallel_worker_new(&record, as_method(record_worker), nullptr), nullptr);
    EXPECT_EQ(sysparallel_worker_new(&record, nullptr, owner.get()), nullptr);
    EXPECT_EQ(vorl::call_method(w, gensym("execute")), nullptr);
    EXPECT_EQ(record.ids, (std::vector<int64_t>{0}));
    EXPECT_TRUE(systhread_equal(record.threads[0], systhread_self()));
    object_free(w);
}

// The worker count stays 4 and only worker 3, the caller's share, runs. The execution still
// reports success.
TEST_F(Sysparallel, CallerOnlyFlagRunsTheCallersShareAlone)
{
    const Task t = make(4);
    t->flags = SYSPARALLEL_TASK_FLAG_CALLER_ONLY;
    ASSERT_EQ(sysparallel_task_execute(t.get()), 0);
    EXPECT_EQ(record.ids, (std::vector<int64_t>{3}));
}

// Holds the first worker on its pool thread until released.
struct Gate {
    // A promise can be fulfilled once, so a Gate serves a single execution.
    std::promise<void> entered;
    std::shared_future<void> release;
};

// In a task of two, worker 1 is the caller's share, so blocking worker 0 is what keeps the pool
// occupied.
void *gated_worker(_sysparallel_worker *w)
{
    if (w->id == 0) {
        auto *g = static_cast<Gate *>(w->data);
        g->entered.set_value();
        g->release.wait();
    }
    return nullptr;
}

// The first task is held inside the shared pool while a second one is tried: it must answer -1 and
// run none of its workers. Once the gate opens and the first task is done, the same second task
// succeeds.
TEST_F(Sysparallel, BusySharedPoolRefusesASecondTask)
{
    std::promise<void> open;
    Gate gate{{}, open.get_future().share()};
    Task busy(sysparallel_task_new(&gate, as_method(gated_worker), 2));
    // The launch policy matters: a deferred call would not start before get(), and the wait for
    // entered would never end.
    std::future<long> first = std::async(std::launch::async, [&] { return sysparallel_task_execute(busy.get()); });
    // Waits until worker 0 is really inside the pool; without this the second task could come
    // first and be accepted.
    gate.entered.get_future().wait();
    const Task second = make(2);
    EXPECT_EQ(sysparallel_task_execute(second.get()), -1);
    EXPECT_TRUE(record.ids.empty());
    // Has to come before first.get(), which waits for the worker held at the gate.
    open.set_value();
    EXPECT_EQ(first.get(), 0);
    EXPECT_EQ(sysparallel_task_execute(second.get()), 0);
}

// The first worker of the outer task executes the inner one, whose workers record themselves.
struct Nested {
    _sysparallel_task *inner;
    // Starts at 1 so that an inner execution that never took place is not taken for a success.
    long result = 1;
};

// Only worker 0 executes the inner task, so it runs once and result has a single writer.
void *nesting_worker(_sysparallel_worker *w)
{
    auto *n = static_cast<Nested *>(w->data);
    if (w->id == 0)
        n->result = sysparallel_task_execute(n->inner);
    return nullptr;
}

// The outer task asks for one worker per processor and so uses up the high-priority budget. The
// inner one is cut to a single worker for this execution, which records id 0 and a count of 1;
// afterwards its count is 4 again. This differs from the caller-only flag, where the count stays
// and the id is 3.
TEST_F(Sysparallel, NestedHighPriorityWithExhaustedBudgetRunsOnlyTheCallersShare)
{
    const Task inner = make(4, SYSPARALLEL_PRIORITY_HIGH);
    Nested nested{inner.get()};
    Task outer(sysparallel_task_new(&nested, as_method(nesting_worker), 0));
    outer->priority = SYSPARALLEL_PRIORITY_HIGH;
    ASSERT_EQ(sysparallel_task_execute(outer.get()), 0);
    EXPECT_EQ(nested.result, 0);
    EXPECT_EQ(record.ids, (std::vector<int64_t>{0}));
    EXPECT_EQ(record.workercounts, (std::vector<int64_t>{1}));
    EXPECT_EQ(inner->workercount, 4);
}

TEST_F(Sysparallel, TimesStayZeroWithoutBenchmark)
{
    const Task t = make(3);
    ASSERT_EQ(sysparallel_task_execute(t.get()), 0);
    EXPECT_EQ(t->begintime, 0);
    EXPECT_EQ(t->endtime, 0);
    // Goes up to the maximum so that every worker the task owns is covered.
    for (int64_t i = 0; i < t->maximum; ++i) {
        EXPECT_EQ(t->workers[i]->begintime, 0);
        EXPECT_EQ(t->workers[i]->endtime, 0);
    }
}

TEST_F(Sysparallel, BenchmarkRecordsTimesAndReportsThem)
{
    const Task t = make(2);
    // Must be set before execute, as the times are taken while the task runs.
    t->benchmark = 1;
    ASSERT_EQ(sysparallel_task_execute(t.get()), 0);
    EXPECT_GT(t->begintime, 0);
    EXPECT_GE(t->endtime, t->begintime);
    EXPECT_GE(t->workers[0]->endtime, t->workers[0]->begintime);
    // Drops anything posted so far, so the seven lines counted are those of the report.
    vorl::test::core_double().clear();
    sysparallel_task_benchprint(t.get());
    const std::vector<std::string> texts = vorl::test::posted_texts();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "SYSPARALLEL BENCH");
    EXPECT_EQ(texts[2], "WORKER COUNT: 2");
    // The measured values vary, so only the start of the line is compared: rfind with position 0
    // gives 0 just when the text begins with it.
    EXPECT_EQ(texts[4].rfind("WORKER[0] TIME:  ", 0), 0u);
    EXPECT_EQ(texts[6].rfind("AVERAGE WORKER TIME: ", 0), 0u);
}

TEST_F(Sysparallel, MessagesReachTheTask)
{
    const Task t = make(2);
    EXPECT_EQ(vorl::call_method(t.get(), gensym("execute")), nullptr);
    EXPECT_EQ(record.ids.size(), 2u);
    EXPECT_EQ(vorl::call_method(t.get(), gensym("cancel")), nullptr);
    EXPECT_EQ(t->cancel, 1);
    Record other;
    vorl::call_method(t.get(), gensym("data"), &other);
    // Sent to the task, the data message reaches its workers; the second one is looked at to show
    // it is not just the first.
    EXPECT_EQ(t->workers[1]->data, &other);
}

TEST_F(Sysparallel, AttributesReadAndWriteTheirFields)
{
    const Task t = make(2);
    EXPECT_EQ(object_attr_setchar(t.get(), gensym("priority"), SYSPARALLEL_PRIORITY_MEDIUM), 0);
    EXPECT_EQ(t->priority, SYSPARALLEL_PRIORITY_MEDIUM);
    EXPECT_EQ(object_attr_setchar(t.get(), gensym("benchmark"), 1), 0);
    EXPECT_EQ(t->benchmark, 1);
    // Written directly and read through the attribute, then the other way round with 42, so both
    // directions are tested against the field.
    t->iteration = 41;
    EXPECT_EQ(object_attr_getlong(t.get(), gensym("iteration")), 41);
    EXPECT_EQ(object_attr_setlong(t.get(), gensym("iteration"), 42), 0);
    EXPECT_EQ(t->iteration, 42);
    // The neighbours of the 8-bit fields stay as they were.
    EXPECT_EQ(t->priority, SYSPARALLEL_PRIORITY_MEDIUM);

    // The benchmark flag set through its attribute above makes this execution record times;
    // otherwise the comparisons below would only match 0 with 0.
    ASSERT_EQ(sysparallel_task_execute(t.get()), 0);
    EXPECT_GT(t->begintime, 0);
    EXPECT_EQ(object_attr_getfloat(t.get(), gensym("begintime")), t->begintime);
    EXPECT_EQ(object_attr_getfloat(t.get(), gensym("endtime")), t->endtime);
    _sysparallel_worker *last = t->workers[1];
    EXPECT_EQ(object_attr_getlong(last, gensym("id")), 1);
    EXPECT_EQ(object_attr_getfloat(last, gensym("endtime")), last->endtime);
    EXPECT_EQ(object_attr_getfloat(last, gensym("begintime")), last->begintime);
}

}  // namespace
