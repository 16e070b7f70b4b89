// Schedulers: the scheduler of an object, the calling thread's current scheduler, the counts, the
// recursive list mutex, freeing, the registered class and time.
#include <gtest/gtest.h>

#include <thread>

#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "sched_fixture.h"
#include "vorl/symbol.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/attribute.h"

namespace {

using vorl::test::SchedTest;

// Sets a second scheduler beside the global one, hangs clocks on it, and reads lists, times and
// process-wide counts straight from the structures. No test here polls a scheduler, so the
// do-nothing callback only gives clocks something to hold. The counts, the global scheduler and
// the thread's current scheduler carry over from test to test, so a test that changes them puts
// them back. Clocks are freed before their scheduler, or have their sched pointer cleared when the
// scheduler goes first.
void *ignore(void *, ...) { return nullptr; }

TEST_F(SchedTest, TheGlobalSchedulerIsMadeOnceAndChained)
{
    ASSERT_NE(g_global_scheduler, nullptr);
    scheduler *global = g_global_scheduler;
    // SetUp has already called obex_init, so this is a repeated call: it reports success and must
    // leave the existing global scheduler in place.
    EXPECT_EQ(obex_init(), 0);
    EXPECT_EQ(g_global_scheduler, global);
    EXPECT_EQ(global->chained, 1);
    EXPECT_EQ(vorl::sched::effective(global), global);
    EXPECT_EQ(s_scheduler_count.load(), 1);
    // The global scheduler has chained set to 1 but is not counted among those chained to it, so
    // the count starts at 0.
    EXPECT_EQ(s_schedulers_chained_to_global.load(), 0);
    EXPECT_EQ(object_classname(global), gensym("scheduler"));
}

TEST_F(SchedTest, TheSchedulerClassIsRegisteredWithoutABox)
{
    vorlclass *c = class_getifloaded(_common_symbols->s_nobox, gensym("scheduler"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, object_class(g_global_scheduler));
}

TEST_F(SchedTest, SchedulersAreCountedWhileTheyLive)
{
    scheduler *s = scheduler_new();
    ASSERT_NE(s, nullptr);
    // The global scheduler and s make 2. The exact number holds only while every other test frees
    // the schedulers it makes.
    EXPECT_EQ(s_scheduler_count.load(), 2);
    EXPECT_EQ(s->chained, 0);
    EXPECT_EQ(vorl::sched::effective(s), s);
    EXPECT_NE(s->listmutex, g_global_scheduler->listmutex);
    EXPECT_EQ(scheduler_get_timer_critical(s), s->pollmutex);
    EXPECT_EQ(scheduler_get_timer_critical(g_global_scheduler), g_global_scheduler->pollmutex);
    object_free(s);
    EXPECT_EQ(s_scheduler_count.load(), 1);
}

TEST_F(SchedTest, AnObjectWithoutASchedulerOfItsOwnRunsOnTheGlobalOne)
{
    object *owner = new_owner();
    // A block of zeros with no object header: the lookup has to turn it down and fall back to the
    // global scheduler, just as for null and for an object with nothing stored.
    int not_an_object[4] = {};
    for (void *x : {static_cast<void *>(nullptr), static_cast<void *>(owner), static_cast<void *>(not_an_object)})
        EXPECT_EQ(scheduler_fromobject(x), g_global_scheduler);
    freeobject(owner);
}

TEST_F(SchedTest, AnObjectRunsOnItsOwnSchedulerOrItsPatchers)
{
    scheduler *own = scheduler_new();
    object *x = new_owner();
    object *patcher = new_owner();
    object *inside = new_owner();
    // x and patcher carry the scheduler under "#S" themselves, while inside has only a link to its
    // patcher. Its lookup therefore goes through the patcher, and the result is then found under
    // "#S" on inside too.
    object_obex_store(x, gensym("#S"), &own->ob);
    object_obex_store(patcher, gensym("#S"), &own->ob);
    object_obex_store(inside, _common_symbols->s_pound_P, patcher);
    EXPECT_EQ(scheduler_fromobject(x), own);
    EXPECT_EQ(scheduler_fromobject(inside), own);
    object *cached = nullptr;
    EXPECT_EQ(object_obex_lookup(inside, gensym("#S"), &cached), 0);  // kept on the object
    EXPECT_EQ(cached, &own->ob);
    for (object *o : {x, patcher, inside})
        freeobject(o);
    object_free(own);
}

TEST_F(SchedTest, TheCurrentSchedulerBelongsToTheCallingThread)
{
    scheduler *s = scheduler_new();
    EXPECT_EQ(scheduler_get(), g_global_scheduler);
    EXPECT_EQ(scheduler_set(s), g_global_scheduler);
    EXPECT_EQ(scheduler_get(), s);
    // The new thread has set nothing, so it sees the global scheduler although s is still current
    // on this one. The join lets the expectation finish before the setting changes.
    std::thread([] { EXPECT_EQ(scheduler_get(), g_global_scheduler); }).join();
    // Setting null returns the previous scheduler and brings back the default, which scheduler_get
    // reports as the global scheduler rather than as null.
    EXPECT_EQ(scheduler_set(nullptr), s);
    EXPECT_EQ(scheduler_get(), g_global_scheduler);

    scheduler_set(s);
    object_free(s);  // freeing the current scheduler clears it
    EXPECT_EQ(scheduler_get(), g_global_scheduler);
}

TEST_F(SchedTest, TheListMutexNestsOnOneThreadAndExcludesOthers)
{
    scheduler *s = scheduler_new();
    vorlclock *c = clock_new_withscheduler(nullptr, ignore, s);
    systhread_mutex m = vorl::sched::list_mutex(s);
    ASSERT_EQ(systhread_mutex_lock(m), 0);
    ASSERT_EQ(systhread_mutex_lock(m), 0);
    clock_set(c, 5);  // takes the mutex again on this thread
    clock_unset(c);
    long elsewhere = 0;
    // The attempt has to come from another thread, because a recursive mutex would let its owner
    // in again. A nonzero result means the lock was not obtained.
    std::thread([&] { elsewhere = systhread_mutex_trylock(m); }).join();
    EXPECT_NE(elsewhere, 0);
    systhread_mutex_unlock(m);
    systhread_mutex_unlock(m);
    // Two locks needed two unlocks before another thread could get in. The thread that succeeds
    // also releases the mutex, since only the owner may do so, and clock_free and object_free
    // follow.
    std::thread([&] {
        elsewhere = systhread_mutex_trylock(m);
        if (!elsewhere)
            systhread_mutex_unlock(m);
    }).join();
    EXPECT_EQ(elsewhere, 0);
    clock_free(c);
    object_free(s);
}

TEST_F(SchedTest, FreeingASchedulerUnsetsItsClocks)
{
    scheduler *s = scheduler_new();
    vorlclock *a = clock_new_withscheduler(nullptr, ignore, s);
    vorlclock *b = clock_new_withscheduler(nullptr, ignore, s);
    clock_set(a, 1);
    clock_set(b, 2);
    object_free(s);
    EXPECT_EQ(a->list, nullptr);
    EXPECT_EQ(b->list, nullptr);
    // Freeing s took the clocks off its list but left their sched pointers aimed at released
    // memory, so these are cleared before clock_free gets the clocks.
    a->sched = b->sched = nullptr;  // their scheduler is gone
    clock_free(a);
    clock_free(b);
}

TEST_F(SchedTest, APlugInRunSchedulerAnswersItsOwnTime)
{
    scheduler *s = scheduler_new();
    scheduler_is_run_by_pluginterface(s);
    double now = -1.0;
    // s still has time 0 and so answers the global scheduler's 42. Once it has been given 1234.5
    // it answers that, while a null scheduler asks for the global time and still gets 42.
    scheduler_settime(g_global_scheduler, 42.0);
    scheduler_gettime(s, &now);
    EXPECT_EQ(now, 42.0);  // a time of exactly 0 starts from the global scheduler's
    scheduler_settime(s, 1234.5);
    scheduler_gettime(s, &now);
    EXPECT_EQ(now, 1234.5);
    scheduler_gettime_nocache(nullptr, &now);
    EXPECT_EQ(now, 42.0);
    scheduler_settime(nullptr, 7.0);  // nothing
    // Other tests share the global scheduler, so the 42 is not left on it.
    scheduler_settime(g_global_scheduler, 0.0);
    object_free(s);
}

TEST_F(SchedTest, TimeOutsideProcessingRunsOnFromTheLogicalTimeAndNeverGoesBack)
{
    scheduler *s = scheduler_new();
    // A large starting time makes the lower bound meaningful: a reading that ignored the
    // scheduler's logical time would be unlikely to reach it.
    scheduler_settime(s, 1.0e6);
    double previous = 0.0;
    for (int i = 0; i < 1000; ++i) {
        double now = 0.0;
        scheduler_gettime(s, &now);
        EXPECT_GE(now, 1.0e6);
        EXPECT_GE(now, previous);
        previous = now;
    }
    EXPECT_EQ(sched_isinpoll(), 0);
    object_free(s);
}

TEST_F(SchedTest, ChainingMovesASchedulersClocksBetweenLists)
{
    scheduler *s = scheduler_new();
    vorlclock *c = clock_new_withscheduler(nullptr, ignore, s);
    clock_fset(c, 5.0);
    // list points at the head field of the list the clock is on, so comparing it with a
    // scheduler's clocks field tells which scheduler holds the clock.
    EXPECT_EQ(c->list, &s->clocks);
    scheduler_chaintoglobal(s, 1);
    EXPECT_EQ(s_schedulers_chained_to_global.load(), 1);
    EXPECT_EQ(vorl::sched::effective(s), g_global_scheduler);
    EXPECT_EQ(c->list, &g_global_scheduler->clocks);
    // The clock changes lists but keeps its logical time; only the holder of the list is
    // different.
    EXPECT_EQ(c->logical, 5.0);
    scheduler_chaintoglobal(s, 1);  // no change
    EXPECT_EQ(s_schedulers_chained_to_global.load(), 1);
    scheduler_chaintoglobal(s, 0);
    EXPECT_EQ(s_schedulers_chained_to_global.load(), 0);
    EXPECT_EQ(c->list, &s->clocks);
    clock_free(c);
    object_free(s);
}

TEST_F(SchedTest, TheChainAttributeTakesNumbersAndNumberText)
{
    scheduler *s = scheduler_new();
    struct Case {
        atom value;
        long chained;
    };
    atom one, zero_text, bad_text, half;
    atom_setlong(&one, 1);
    atom_setsym(&zero_text, gensym("0"));
    atom_setsym(&bad_text, gensym("chained"));
    atom_setfloat(&half, 2.5);
    // 2.5 is read back as 1, not 2, because the attribute keeps only on or off. The cases run on
    // the same scheduler, so each starts from the state the previous one left.
    const Case cases[] = {{one, 1}, {zero_text, 0}, {half, 1}, {bad_text, 1}};
    for (const Case &k : cases) {
        atom value = k.value;
        object_attr_setvalueof(s, gensym("chaintoglobal"), 1, &value);
        EXPECT_EQ(object_attr_getlong(s, gensym("chaintoglobal")), k.chained);
    }
    object_attr_setlong(s, gensym("chaintoglobal"), 0);
    object *owner = new_owner();
    object_attr_setobj(s, gensym("owner"), owner);
    EXPECT_EQ(s->owner, owner);
    // Cleared before the owner is freed, so that s does not keep a pointer to a released object
    // until its own end.
    s->owner = nullptr;
    freeobject(owner);
    object_free(s);
}

TEST_F(SchedTest, ShiftingMovesTheTimeAndEveryClockOfTheScheduler)
{
    scheduler *s = scheduler_new();
    vorlclock *a = clock_new_withscheduler(nullptr, ignore, s);
    vorlclock *b = clock_new_withscheduler(nullptr, ignore, s);
    clock_fset(a, 10.0);
    clock_fset(b, 20.0);
    scheduler_settime(s, 5.0);
    // The scheduler's time goes from 5 to 105 and the clocks from 10 and 20 to 110 and 120. Adding
    // the same amount to all of them keeps the list sorted, so a stays at its head.
    scheduler_shift(s, 100.0);
    EXPECT_EQ(s->time, 105.0);
    EXPECT_EQ(a->due, 110.0);
    EXPECT_EQ(b->logical, 120.0);
    EXPECT_EQ(s->clocks, a);
    clock_free(a);
    clock_free(b);
    object_free(s);
}

}  // namespace
