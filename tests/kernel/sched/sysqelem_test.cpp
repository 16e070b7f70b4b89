// The system queue and the idle queue: pending once, the throttle, unsetting and freeing, the trigger
// hook; idle calls in the host-driven edition and without it; the head of the queues; defer_front and
// defer_sys_low.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/qelem.h"
#include "kernel/sched/sysqelem.h"
#include "sched_fixture.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysqelem.h"

namespace {

using vorl::test::SchedTest;

// Puts work on the main, system and idle queues and runs them with sched_dequeue, sysqelem_dequeue
// and sched_idledequeue. Callbacks append a number to g_ran, which gives both what ran and in
// which order. Wake-ups are counted per hook: g_sys_wakeups for the system queue, the shared
// fixture's counter for the main one. The host-driven flag decides whether idle work has a queue
// of its own or joins the main queue, and since it is global TearDown clears it.
std::vector<long> g_ran;
std::atomic<int> g_sys_wakeups{0};

void count_sys_wakeup() { g_sys_wakeups.fetch_add(1); }

// Arguments are small numbers stored in pointers and must not be dereferenced. While a system
// qelem runs, the current event context has kind 5 and names that argument as its object.
void ran_sys(void *argument, sysqelem *q)
{
    EXPECT_EQ(q->argument, argument);
    eventcontext *context = eventcontext_get();
    EXPECT_TRUE(context && context->kind == 5 && context->object == argument);
    g_ran.push_back(reinterpret_cast<long>(argument));
}

void ran(void *argument) { g_ran.push_back(reinterpret_cast<long>(argument)); }

class SysqelemTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        sysqelem_set_triggersysqelemdequeuemethod(count_sys_wakeup);
        g_ran.clear();
        // Zeroed after the hook is installed, because installing one while system qelems wait
        // calls it at once.
        g_sys_wakeups = 0;
    }
    void TearDown() override
    {
        sysqelem_set_triggersysqelemdequeuemethod(nullptr);
        sysqelem_setthrottle(1000, nullptr);
        // Clears the one bit and writes the other flags back as they were.
        vorl_target_flags_exchange(vorl_target_flags_get() & ~VORL_TARGET_HOSTDRIVEN);
        SchedTest::TearDown();
    }

    static sysqelem *new_sysqelem(long id) { return sysqelem_new(reinterpret_cast<void *>(id), ran_sys, 0, 0); }
};

TEST_F(SysqelemTest, ASystemQelemSetTwiceRunsOnceAndWakesOnce)
{
    sysqelem *q = new_sysqelem(1);
    sysqelem_set(q);
    // The second set finds the qelem pending and adds neither an entry nor a wake-up.
    sysqelem_set(q);
    EXPECT_EQ(g_sys_wakeups.load(), 1);
    EXPECT_EQ(q->pending, 1);
    sysqelem_dequeue();
    EXPECT_EQ(g_ran, std::vector<long>{1});
    EXPECT_EQ(q->pending, 0);
    EXPECT_EQ(g_sys_wakeups.load(), 1);  // nothing left: no further pass asked for
    object_free(q);
}

TEST_F(SysqelemTest, AHookSetWhileSystemQelemsWaitIsAskedForAPassAtOnce)
{
    sysqelem *q = new_sysqelem(1);
    // With no hook installed the set below wakes nobody, so the waiting entry would go unnoticed
    // if installing a hook did not look at the queue.
    sysqelem_set_triggersysqelemdequeuemethod(nullptr);
    sysqelem_set(q);
    sysqelem_set_triggersysqelemdequeuemethod(count_sys_wakeup);
    EXPECT_EQ(g_sys_wakeups.load(), 1) << "the new hook hears of the waiting system qelem";
    sysqelem_dequeue();
    EXPECT_EQ(g_ran, std::vector<long>{1});
    sysqelem_set_triggersysqelemdequeuemethod(count_sys_wakeup);
    EXPECT_EQ(g_sys_wakeups.load(), 1) << "an empty queue asks for no pass";
    object_free(q);
}

TEST_F(SysqelemTest, OnePassRunsAtMostTheThrottleAndAsksForAnother)
{
    // Wake-ups are one for the first set into an empty queue and one more if the pass leaves
    // something. 1500 entries at a throttle of 1000 leave 500, so 2; 3 entries all run, so 1; 5 at
    // a throttle of 2 leave 3, so 2.
    struct Case {
        long pending;
        long throttle;
        size_t first_pass;
        int wakeups;
    } cases[] = {{1500, 1000, 1000, 2}, {3, 1000, 3, 1}, {5, 2, 2, 2}};
    for (const Case &k : cases) {
        g_ran.clear();
        g_sys_wakeups = 0;
        sysqelem_setthrottle(k.throttle, nullptr);
        std::vector<sysqelem *> queue;
        for (long i = 0; i < k.pending; ++i) {
            queue.push_back(new_sysqelem(i));
            sysqelem_set(queue.back());
        }
        // The serial number rises by one for the whole pass, however many qelems it runs.
        const long serial = g_vorl_serialno.load();
        sysqelem_dequeue();
        EXPECT_EQ(g_vorl_serialno.load(), serial + 1);
        ASSERT_EQ(g_ran.size(), k.first_pass);
        for (size_t i = 0; i < g_ran.size(); ++i)
            EXPECT_EQ(g_ran[i], static_cast<long>(i));
        EXPECT_EQ(g_sys_wakeups.load(), k.wakeups);
        // Runs the rest so that no entry is carried into the next case. For 5 entries at a
        // throttle of 2 this takes two more passes, reaching 4 and then 5.
        while (g_ran.size() < static_cast<size_t>(k.pending))
            sysqelem_dequeue();
        for (sysqelem *q : queue)
            object_free(q);
    }
}

TEST_F(SysqelemTest, UnsetOrFreedSystemQelemsDoNotRun)
{
    sysqelem *unset = new_sysqelem(1);
    sysqelem *freed = new_sysqelem(2);
    sysqelem *kept = new_sysqelem(3);
    for (sysqelem *q : {unset, freed, kept})
        sysqelem_set(q);
    // The result tells whether the qelem was pending: 1 when this call took it off the queue, 0
    // when there was nothing to take off.
    EXPECT_EQ(sysqelem_unset(unset), 1);
    EXPECT_EQ(sysqelem_unset(unset), 0);
    // Freed while still queued, so freeing has to remove the entry; the pass must run only the
    // third.
    object_free(freed);
    sysqelem_dequeue();
    EXPECT_EQ(g_ran, std::vector<long>{3});
    object_free(unset);
    object_free(kept);
}

TEST_F(SysqelemTest, TheClassIsRegisteredWithoutABox)
{
    sysqelem_initclass();
    EXPECT_NE(class_findbyname(gensym("nobox"), gensym("sysqelem")), nullptr);
}

TEST_F(SysqelemTest, FrontPutsAQelemAtTheHeadOnce)
{
    qelem *a = qelem_new(reinterpret_cast<void *>(1), vorl::as_method(ran));
    qelem *b = qelem_new(reinterpret_cast<void *>(2), vorl::as_method(ran));
    qelem_set(a);
    qelem_set(b);
    // b was queued behind a and moves ahead of it. The repeated call does not add a second entry,
    // so b still runs once.
    qelem_front(b);
    qelem_front(b);
    sched_dequeue();
    EXPECT_EQ(g_ran, (std::vector<long>{2, 1}));
    g_ran.clear();
    const int wakeups = vorl::test::g_dequeue_wakeups.load();
    qelem_front(a);  // into an empty queue: the main thread is asked for a pass
    EXPECT_EQ(vorl::test::g_dequeue_wakeups.load(), wakeups + 1);
    qelem_set(b);
    sched_dequeue();
    EXPECT_EQ(g_ran, (std::vector<long>{1, 2}));
    qelem_free(a);
    qelem_free(b);
}

TEST_F(SysqelemTest, WithoutAHostDrivingTheLoopIdleCallsAreOrdinary)
{
    qelem *q = qelem_new(reinterpret_cast<void *>(1), vorl::as_method(ran));
    // Without the host-driven flag an idle set lands on the main queue, and an ordinary pass runs
    // it. The next two rounds show that idle unset and idle free also take the entry off that
    // queue.
    qelem_idleset(q);
    sched_dequeue();
    EXPECT_EQ(g_ran, std::vector<long>{1});
    qelem_idleset(q);
    qelem_idleunset(q);
    sched_dequeue();
    EXPECT_EQ(g_ran, std::vector<long>{1});
    qelem_idleset(q);
    qelem_idlefree(q);
    sched_dequeue();
    EXPECT_EQ(g_ran, std::vector<long>{1});
}

TEST_F(SysqelemTest, WithAHostDrivingTheLoopIdleQelemsWaitForTheIdlePass)
{
    vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_HOSTDRIVEN);
    qelem *a = qelem_new(reinterpret_cast<void *>(1), vorl::as_method(ran));
    qelem *b = qelem_new(reinterpret_cast<void *>(2), vorl::as_method(ran));
    qelem *c = qelem_new(reinterpret_cast<void *>(3), vorl::as_method(ran));
    // The fixture's counter is compared with its value from before, so only wake-ups caused by the
    // idle calls below would show.
    const int wakeups = vorl::test::g_dequeue_wakeups.load();
    qelem_idleset(a);
    qelem_idleset(b);
    qelem_idleset(b);
    // Placed ahead of the two already waiting, so the idle order is 3, 1, 2, with b there once
    // despite being set twice.
    qelem_idlefront(c);
    EXPECT_EQ(vorl::test::g_dequeue_wakeups.load(), wakeups);  // the host is not woken
    sched_dequeue();
    EXPECT_TRUE(g_ran.empty());
    // The main queue's throttle limits the idle pass too. Two of the three run, and the result 1
    // says that something is left; after b is unset the next pass answers 0 and runs nothing.
    sched_setqueuethrottle(2, nullptr);
    EXPECT_EQ(sched_idledequeue(), 1);
    EXPECT_EQ(g_ran, (std::vector<long>{3, 1}));
    qelem_idleunset(b);
    EXPECT_EQ(sched_idledequeue(), 0);
    EXPECT_EQ(g_ran, (std::vector<long>{3, 1}));
    for (qelem *q : {a, b, c})
        qelem_idlefree(q);
}

// Records the selector's first letter.
void *note_defer(void *, symbol *selector, long, atom *)
{
    // One letter is enough to tell the calls apart, as long as the selectors in a test begin
    // differently.
    g_ran.push_back(selector->name[0]);
    return nullptr;
}

TEST_F(SysqelemTest, DeferFrontRunsFirstAndDeferSysLowOnTheSystemQueue)
{
    // "a" is queued first but "b" goes in front of it. "c" waits on the system queue, so draining
    // the main queue leaves it alone until sysqelem_dequeue runs.
    defer_low(nullptr, vorl::as_method(note_defer), gensym("a"), 0, nullptr);
    defer_front(nullptr, vorl::as_method(note_defer), gensym("b"), 0, nullptr);
    ASSERT_NE(defer_sys_low(nullptr, vorl::as_method(note_defer), gensym("c"), 0, nullptr), nullptr);
    EXPECT_EQ(g_sys_wakeups.load(), 1);
    vorl::test::drain_main_queue();
    EXPECT_EQ(g_ran, (std::vector<long>{'b', 'a'}));
    sysqelem_dequeue();
    EXPECT_EQ(g_ran, (std::vector<long>{'b', 'a', 'c'}));
}

TEST_F(SysqelemTest, FreeingTheTargetDropsItsCallsOnTheSystemQueue)
{
    object *target = new_owner();
    object *kept = new_owner();
    defer_sys_low(target, vorl::as_method(note_defer), gensym("gone"), 0, nullptr);
    defer_sys_low(kept, vorl::as_method(note_defer), gensym("kept"), 0, nullptr);
    freeobject(target);
    g_sys_wakeups = 0;
    // With a throttle of 1 the pass takes just the head of the queue. Both calls were queued with
    // "gone" first, so recording 'k' shows that the freed target's entry no longer stands ahead of
    // "kept".
    sysqelem_setthrottle(1, nullptr);
    sysqelem_dequeue();  // one call: the first left in the queue
    sysqelem_setthrottle(1000, nullptr);
    EXPECT_EQ(g_ran, std::vector<long>{'k'});
    sysqelem *probe = new_sysqelem(9);
    sysqelem_set(probe);  // the queue is empty again: the set asks for a pass
    EXPECT_EQ(g_sys_wakeups.load(), 1);
    sysqelem_unset(probe);
    object_free(probe);
    freeobject(kept);
}

TEST_F(SysqelemTest, IdlePriorityDeferFrontGoesToTheIdleQueueWhenTheHostDrives)
{
    vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_HOSTDRIVEN);
    // With the host-driven flag set, this selector sends the call to the idle queue: an ordinary
    // pass does not run it. The idle pass does, and answers 0 because nothing remains.
    defer_front(nullptr, vorl::as_method(note_defer), gensym("idlepriority"), 0, nullptr);
    sched_dequeue();
    EXPECT_TRUE(g_ran.empty());
    EXPECT_EQ(sched_idledequeue(), 0);
    EXPECT_EQ(g_ran.size(), 1u);
}

}  // namespace
