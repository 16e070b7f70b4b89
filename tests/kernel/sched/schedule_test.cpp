// The schedule family and the schedule queue: calls at or after a time with their own copy of the
// atoms, on the polling thread or the main thread, dropped with their target; values handed on in order,
// at most 32 per firing, and a full queue refused.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kernel/sched/scheduler.h"
#include "sched_fixture.h"
#include "vorl/clock.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

using vorl::test::SchedTest;

// Schedules calls and values, fires them with polls at explicit times, and compares what the
// callbacks recorded. note appends to g_calls and take_value to g_values. Neither vector has a
// lock, so a poll made on another thread is joined before the main thread reads the results. The
// fixture's poll goes 1000 ms ahead, which makes the short delays used here due at once.
struct Call {
    void *target;
    symbol *selector;
    std::vector<int64_t> values;
    bool main_thread;
};

std::vector<Call> g_calls;

void *note(void *target, symbol *selector, long count, atom *atoms)
{
    std::vector<int64_t> values;
    for (long i = 0; i < count; ++i)
        values.push_back(atom_getlong(&atoms[i]));
    g_calls.push_back({target, selector, values, systhread_ismainthread() != 0});
    return nullptr;
}

// The step through void (*)() keeps compilers from warning about a cast between unlike function
// types. The function must still be called with note's own parameters.
method note_method() { return reinterpret_cast<method>(reinterpret_cast<void (*)()>(note)); }

class ScheduleTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        g_calls.clear();
        sched_restart();
        poll();
    }
    void TearDown() override
    {
        // The poll comes before the drain because a deferring schedule that fires puts its call on
        // the main queue, and the drain then runs it while the fixture is still whole.
        poll();
        vorl::test::drain_main_queue();
        SchedTest::TearDown();
    }
    // A poll at a time later than everything set so far.
    static void poll(long flag = 1) { sched_takepoll(flag, vorl::test::time_ahead(1000.0)); }
};

TEST_F(ScheduleTest, EveryVariantCallsOnceWithItsOwnCopyOfTheAtoms)
{
    using Variant = void *(*)(void *, method, double, symbol *, short, atom *);
    // Captureless lambdas convert to one function pointer type, so the integer and floating-point
    // forms, absolute or relative, run through the same loop. The integer forms get long(ms), here
    // -5.
    const Variant variants[] = {
        [](void *t, method f, double ms, symbol *s, short n, atom *a) { return schedule(t, f, long(ms), s, n, a); },
        [](void *t, method f, double ms, symbol *s, short n, atom *a) { return schedulef(t, f, ms, s, n, a); },
        [](void *t, method f, double ms, symbol *s, short n, atom *a) { return schedule_delay(t, f, long(ms), s, n, a); },
        [](void *t, method f, double ms, symbol *s, short n, atom *a) { return schedule_fdelay(t, f, ms, s, n, a); },
        [](void *t, method f, double ms, symbol *s, short n, atom *a) { return schedule_defer(t, f, long(ms), s, n, a); },
        [](void *t, method f, double ms, symbol *s, short n, atom *a) { return schedule_fdefer(t, f, ms, s, n, a); },
    };
    for (Variant v : variants) {
        g_calls.clear();
        atom atoms[2];
        atom_setlong(&atoms[0], 4);
        atom_setlong(&atoms[1], 5);
        // A time of -5 is already past for the absolute forms and a negative delay for the others.
        // Even so the call has to wait for a poll, as the empty g_calls below shows.
        ASSERT_NE(v(nullptr, note_method(), -5.0, gensym("go"), 2, atoms), nullptr);
        atom_setlong(&atoms[0], 99);  // the caller's atoms may change at once
        EXPECT_TRUE(g_calls.empty());
        poll();
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].selector, gensym("go"));
        EXPECT_EQ(g_calls[0].values, (std::vector<int64_t>{4, 5}));
        // A second poll finds nothing more to call: a schedule fires once and does not repeat.
        poll();
        EXPECT_EQ(g_calls.size(), 1u);
    }
}

TEST_F(ScheduleTest, ADeferringScheduleFiredOnATimerThreadCallsOnTheMainThread)
{
    schedule_defer(nullptr, note_method(), 0, gensym("d"), 0, nullptr);
    schedule_delay(nullptr, note_method(), 0, gensym("t"), 0, nullptr);
    // The poll runs on a thread of its own to stand for a timer thread, and the join makes g_calls
    // readable here. Of the two due calls only "t" has run; "d", though scheduled first, has
    // merely moved to the main queue.
    std::thread([] { poll(0); }).join();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].selector, gensym("t"));
    EXPECT_FALSE(g_calls[0].main_thread);
    vorl::test::drain_main_queue();
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].selector, gensym("d"));
    EXPECT_TRUE(g_calls[1].main_thread);
}

TEST_F(ScheduleTest, FreeingTheTargetDropsItsScheduledCalls)
{
    object *target = new_owner();
    object *other = new_owner();
    schedule_fdelay(target, note_method(), 10.0, gensym("gone"), 0, nullptr);
    schedule_fdelay(other, note_method(), 10.0, gensym("kept"), 0, nullptr);
    // Freed before the poll, with both calls pending for the same delay, so a call that survived
    // would show up beside the one for other.
    freeobject(target);
    poll();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].target, other);
    freeobject(other);
}

std::vector<int64_t> g_values;

void take_value(void *, int64_t value) { g_values.push_back(value); }

TEST_F(ScheduleTest, AScheduleQueueHandsOnInOrderAtMost32PerFiringAndRefusesWhenFull)
{
    g_values.clear();
    schedule_queue_record *q = schedule_queue_new(nullptr, take_value);
    ASSERT_NE(q, nullptr);
    // The queue takes 32 values, 0 to 31, and answers 0 for each. The next two get -1 and are
    // lost: the poll hands on exactly 32 values, and the later total of 34 is those plus 40 and
    // 41.
    for (int64_t i = 0; i < 32; ++i)
        EXPECT_EQ(schedule_queue(q, i), 0);
    EXPECT_EQ(schedule_queue(q, 32), -1);
    EXPECT_EQ(schedule_queue(q, 33), -1);
    poll();
    ASSERT_EQ(g_values.size(), 32u);
    for (int64_t i = 0; i < 32; ++i)
        EXPECT_EQ(g_values[i], i);
    EXPECT_EQ(schedule_queue(q, 40), 0);
    EXPECT_EQ(schedule_queue(q, 41), 0);
    object_free(q);  // values still queued are handed on
    EXPECT_EQ(g_values.size(), 34u);
    EXPECT_EQ(g_values.back(), 41);
}

TEST_F(ScheduleTest, ValuesFromManyThreadsAreAllHandedOn)
{
    g_values.clear();
    schedule_queue_record *q = schedule_queue_new(nullptr, take_value);
    constexpr int threads = 4;
    constexpr int per_thread = 200;
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < threads; ++t)
        producers.emplace_back([q, t, &done] {
            // The index moves on only when the value was accepted. A refused value is offered
            // again before the next one, which keeps a thread's values in order.
            for (int i = 0; i < per_thread;)
                if (schedule_queue(q, t * 1000 + i) == 0)
                    ++i;
                else
                    std::this_thread::yield();
            done.fetch_add(1);
        });
    // Polling must go on while the producers run: they add 800 values to a queue that holds 32, so
    // without a consumer they would retry forever and the joins below would never return.
    while (done.load() < threads)
        poll();
    for (std::thread &p : producers)
        p.join();
    // Picks up what was added after the loop's last poll. One poll is enough, since at most 32
    // values can be waiting and one firing hands on that many.
    poll();
    ASSERT_EQ(g_values.size(), size_t{threads * per_thread});
    // Holds the next index expected from each thread. A value is thread * 1000 + index, so 3007 is
    // index 7 of thread 3; indexes stay below 200 and cannot run into the next thread's range.
    std::vector<int> next(threads, 0);
    for (int64_t v : g_values) {
        const int t = static_cast<int>(v / 1000);
        EXPECT_EQ(v % 1000, next[t]++);  // each thread's values in the order it added them
    }
    object_free(q);
}

}  // namespace
