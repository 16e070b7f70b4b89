// Qelems and the main-queue pass: queuing once, order, the throttle, re-arming, unsetting, freeing,
// disabling, setting from other threads and purging an owner's elements.
#include <gtest/gtest.h>

#include <ostream>

#include <mutex>
#include <thread>
#include <vector>

#include "kernel/sched/defer.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/sched/qelem.h"
#include "sched_fixture.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::g_dequeue_wakeups;
using vorl::test::SchedTest;

// What a test qelem records when it runs.
struct Probe {
    std::vector<int> *ran;
    int id;
    qelem *q = nullptr;
    int set_again = 0;  // times it sets itself again from its function
    long inqueue = -1;
    eventcontext seen{};
};

void *record(void *arg, ...)
{
    auto *probe = static_cast<Probe *>(arg);
    probe->ran->push_back(probe->id);
    probe->inqueue = sched_isinqueue();
    if (eventcontext *context = eventcontext_get())
        probe->seen = *context;
    if (probe->set_again > 0) {
        --probe->set_again;
        qelem_set(probe->q);
    }
    return nullptr;
}

class Probes {
public:
    explicit Probes(int n) : probes_(n)
    {
        for (int i = 0; i < n; ++i) {
            probes_[i] = {&ran, i};
            probes_[i].q = qelem_new(&probes_[i], record);
        }
    }
    ~Probes()
    {
        for (Probe &probe : probes_)
            qelem_free(probe.q);
    }
    Probe &operator[](int i) { return probes_[i]; }
    void set_all()
    {
        for (Probe &probe : probes_)
            qelem_set(probe.q);
    }
    std::vector<int> ran;

private:
    std::vector<Probe> probes_;
};

std::vector<int> range(int from, int to)
{
    std::vector<int> ids;
    for (int i = from; i < to; ++i)
        ids.push_back(i);
    return ids;
}

TEST_F(SchedTest, AQelemSetSeveralTimesRunsOnce)
{
    Probes probes(1);
    for (int i = 0; i < 3; ++i)
        qelem_set(probes[0].q);
    EXPECT_EQ(g_dequeue_wakeups, 1);  // only the set that found the queue empty wakes the main thread
    sched_dequeue();
    EXPECT_EQ(probes.ran, std::vector<int>{0});
    sched_dequeue();
    EXPECT_EQ(probes.ran, std::vector<int>{0});
}

// The queue wakes its hook only when it stops being empty: a hook set while qelems already wait (set
// when there was none to wake) must hear of them, or they and every later qelem would never run.
TEST_F(SchedTest, AHookSetWhileQelemsWaitIsAskedForAPassAtOnce)
{
    Probes probes(2);
    sched_set_triggerscheddequeuemethod(nullptr);
    probes.set_all();
    sched_set_triggerscheddequeuemethod(vorl::test::count_wakeup);
    EXPECT_EQ(g_dequeue_wakeups, 1) << "the new hook hears of the waiting qelems";
    sched_dequeue();
    EXPECT_EQ(probes.ran, (std::vector<int>{0, 1}));
    sched_set_triggerscheddequeuemethod(vorl::test::count_wakeup);
    EXPECT_EQ(g_dequeue_wakeups, 1) << "an empty queue asks for no pass";
}

struct PassCase {
    const char *name;
    int queued;
    long throttle;
    int first_pass;  // qelems run by the first pass
};

void PrintTo(const PassCase &test, std::ostream *out) { *out << test.name; }

class QueuePass : public SchedTest, public testing::WithParamInterface<PassCase> {};

TEST_P(QueuePass, RunsInOrderUpToTheThrottleAndAsksForMore)
{
    const PassCase &test = GetParam();
    EXPECT_EQ(sched_setqueuethrottle(test.throttle, nullptr), 100);
    Probes probes(test.queued);
    probes.set_all();
    g_dequeue_wakeups = 0;
    const long serial = g_vorl_serialno.load();
    sched_dequeue();
    EXPECT_EQ(g_vorl_serialno.load(), serial + 1);
    EXPECT_EQ(probes.ran, range(0, test.first_pass));
    const bool left = test.first_pass < test.queued;
    EXPECT_EQ(g_dequeue_wakeups, left ? 1 : 0);
    if (test.throttle > 0) {
        vorl::test::drain_main_queue();
        EXPECT_EQ(probes.ran, range(0, test.queued));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QueuePass,
                         testing::Values(PassCase{"FewerThanTheThrottle", 3, 100, 3},
                                         PassCase{"MoreThanTheThrottle", 150, 100, 100},
                                         PassCase{"ExactlyTheThrottle", 4, 4, 4},
                                         PassCase{"SmallThrottle", 5, 2, 2},
                                         PassCase{"ZeroThrottleRunsNothing", 2, 0, 0},
                                         PassCase{"NegativeThrottleRunsNothing", 2, -5, 0}),
                         [](const auto &suite) { return suite.param.name; });

TEST_F(SchedTest, ThrottleMinusOneOnlyReads)
{
    long old = 0;
    EXPECT_EQ(sched_setqueuethrottle(-1, &old), 100);
    EXPECT_EQ(old, 100);
    EXPECT_EQ(sched_setqueuethrottle(7, &old), 100);
    EXPECT_EQ(sched_setqueuethrottle(-1, &old), 7);
    EXPECT_EQ(old, 7);
}

TEST_F(SchedTest, AQelemSetFromItsOwnFunctionRunsInTheNextPass)
{
    Probes probes(2);
    probes[0].set_again = 1;
    probes.set_all();
    g_dequeue_wakeups = 0;
    sched_dequeue();
    EXPECT_EQ(probes.ran, (std::vector<int>{0, 1}));
    EXPECT_GE(g_dequeue_wakeups, 1);
    sched_dequeue();
    EXPECT_EQ(probes.ran, (std::vector<int>{0, 1, 0}));
}

TEST_F(SchedTest, AQelemRunsOnTheMainThreadInsideAQueueContext)
{
    Probes probes(1);
    qelem_set(probes[0].q);
    EXPECT_EQ(sched_isinqueue(), 0);
    sched_dequeue();
    EXPECT_EQ(probes[0].inqueue, 1);
    EXPECT_EQ(probes[0].seen.kind, 3);
    EXPECT_EQ(probes[0].seen.object, &probes[0]);
    EXPECT_EQ(eventcontext_get(), nullptr);
    EXPECT_EQ(sched_isinqueue(), 0);
}

// A qelem that runs a nested event loop (a modal dialog) runs a pass inside the pass: the outer pass
// is still in the queue when the nested one ends, for the rest of that qelem and for the qelems after it.
struct NestingProbe {
    Probe *after_nested;  // set again from inside the nested pass: runs in the outer pass afterwards
    long inqueue_after_nested = -1;
};

void *run_nested_pass(void *arg, ...)
{
    auto *nesting = static_cast<NestingProbe *>(arg);
    nesting->after_nested->ran->push_back(-1);
    sched_dequeue();
    nesting->inqueue_after_nested = sched_isinqueue();
    return nullptr;
}

TEST_F(SchedTest, ANestedPassLeavesTheOuterPassInTheQueue)
{
    Probes probes(2);
    probes[0].set_again = 1;
    NestingProbe nesting{&probes[0]};
    qelem *outer = qelem_new(&nesting, run_nested_pass);
    qelem_set(outer);
    probes.set_all();
    sched_dequeue();
    EXPECT_EQ(probes.ran, (std::vector<int>{-1, 0, 1, 0})) << "each ran once per setting, none skipped";
    EXPECT_EQ(nesting.inqueue_after_nested, 1);
    EXPECT_EQ(probes[0].inqueue, 1) << "the qelem the outer pass ran after the nested one";
    EXPECT_EQ(sched_isinqueue(), 0);
    qelem_free(outer);
}

TEST_F(SchedTest, UnsetTakesAQelemOutWhereverItIs)
{
    Probes probes(5);
    for (int i = 0; i < 4; ++i)
        qelem_set(probes[i].q);
    qelem_unset(probes[1].q);  // middle
    qelem_unset(probes[3].q);  // last: the next set appends after 2
    qelem_unset(probes[3].q);
    qelem_set(probes[4].q);
    qelem_unset(probes[0].q);  // first
    sched_dequeue();
    EXPECT_EQ(probes.ran, (std::vector<int>{2, 4}));
}

TEST_F(SchedTest, AFreedQelemLeavesTheQueue)
{
    std::vector<int> ran;
    Probe gone{&ran, 1};
    Probe kept{&ran, 2};
    kept.q = qelem_new(&kept, record);
    qelem *q = qelem_new(&gone, record);
    qelem_set(q);
    qelem_set(kept.q);
    qelem_free(q);
    sched_dequeue();
    EXPECT_EQ(ran, std::vector<int>{2});
    qelem_free(kept.q);
}

TEST_F(SchedTest, ADisabledQueueRunsNothingAndAsksAgain)
{
    Probes probes(1);
    qelem_set(probes[0].q);
    int token = 0;
    EXPECT_EQ(sched_disablequeue(&token), nullptr);
    g_dequeue_wakeups = 0;
    sched_dequeue();
    EXPECT_TRUE(probes.ran.empty());
    EXPECT_EQ(g_dequeue_wakeups, 1);
    EXPECT_EQ(sched_disablequeue(nullptr), &token);
    sched_dequeue();
    EXPECT_EQ(probes.ran, std::vector<int>{0});
}

TEST_F(SchedTest, TheQueueSwitchIsBoundByName)
{
    sched_init();
    EXPECT_EQ(gensym("##sched_disablequeue##")->thing, reinterpret_cast<void *>(sched_disablequeue));
}

// Threads set their own qelems, each once, and one shared qelem again and again, while the main thread
// runs passes: every own qelem runs exactly once, each thread's in the order that thread set them, and
// the shared one runs at least once.
TEST_F(SchedTest, QelemsSetFromOtherThreadsRunOnceEachInTheirOrder)
{
    constexpr int threads = 8;
    constexpr int per_thread = 200;
    std::vector<int> ran;
    std::vector<Probe> probes(threads * per_thread);
    for (int i = 0; i < threads * per_thread; ++i) {
        probes[i] = {&ran, i};
        probes[i].q = qelem_new(&probes[i], record);
    }
    std::vector<int> shared_ran;
    Probe shared{&shared_ran, -1};
    shared.q = qelem_new(&shared, record);
    std::atomic<int> finished{0};
    std::vector<std::thread> setters;
    for (int t = 0; t < threads; ++t)
        setters.emplace_back([&, t] {
            for (int i = 0; i < per_thread; ++i) {
                qelem_set(probes[t * per_thread + i].q);
                qelem_set(shared.q);
            }
            finished.fetch_add(1);
        });
    while (finished.load() < threads)
        sched_dequeue();
    for (std::thread &setter : setters)
        setter.join();
    vorl::test::drain_main_queue();

    ASSERT_EQ(ran.size(), probes.size());
    std::vector<int> next(threads, 0);
    for (int id : ran) {
        const int t = id / per_thread;
        EXPECT_EQ(id % per_thread, next[t]);
        next[t] = id % per_thread + 1;
    }
    EXPECT_GE(shared_ran.size(), 1u);
    for (Probe &probe : probes)
        qelem_free(probe.q);
    qelem_free(shared.q);
}

std::vector<void *> g_called_targets;  // filled on the main thread

void *note_target(void *target, ...)
{
    g_called_targets.push_back(target);
    return nullptr;
}

TEST_F(SchedTest, PurgingAnOwnerDropsItsQueuedElementsAndFreesItsDeferredCalls)
{
    object *owner = new_owner();
    object *other = new_owner();
    std::vector<int> ran;
    Probe owned{&ran, 1};
    Probe kept{&ran, 2};
    owned.q = qelem_new(&owned, record);
    kept.q = qelem_new(&kept, record);
    qelem_setowner(owned.q, owner);
    g_called_targets.clear();
    qelem_set(owned.q);
    defer_low(owner, note_target, nullptr, 0, nullptr);
    defer_low(other, note_target, nullptr, 0, nullptr);
    defer_low(owner, note_target, gensym("idlepriority"), 0, nullptr);  // owned by no one
    defer_low(owner, note_target, nullptr, 0, nullptr);
    qelem_set(kept.q);
    vorl::sched::purge_owned_qelems(nullptr);  // nothing
    vorl::sched::purge_owned_qelems(owner);
    sched_dequeue();
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_EQ(g_called_targets, (std::vector<void *>{other, owner}));
    qelem_set(owned.q);  // still usable: only taken out of the queue
    sched_dequeue();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    qelem_free(owned.q);
    qelem_free(kept.q);
    freeobject(owner);
    freeobject(other);
}

}  // namespace
