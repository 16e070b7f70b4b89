// The poll of the global scheduler and the run of a scheduler's own list: firing order, the slop, the
// throttle, a poll that finds another running, stopping, negative delays, main-thread clocks.
#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "sched_fixture.h"
#include "support/logging/log_capture.h"
#include "vorl/clock.h"
#include "vorl/eventcontext.h"

namespace {

using vorl::test::SchedTest;

// What a clock saw when it fired.
struct Firing {
    int id;
    double time;  // the calling thread's scheduler time
    std::thread::id thread;
    // 0 when there is no event context. The tests expect 4 for a clock fired by the poll and 3 for
    // one run from the main queue.
    int64_t context_kind;
};

std::vector<Firing> g_firings;

struct Owner {
    object ob;
    int id;
};

// The function of nearly all clocks here. It reads the time and context while the clock is firing,
// since both belong to that moment.
void record(Owner *o)
{
    eventcontext *context = eventcontext_get();
    g_firings.push_back({o->id, clock_returntime(), std::this_thread::get_id(), context ? context->kind : 0});
}

class PollTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        g_firings.clear();
        // Undoes a stop left by an earlier test; while stopped, a poll drops clocks instead of
        // firing them.
        sched_restart();
        // Polls below are at explicit times from here on, beyond anything left in the list.
        sched_takepoll(1, vorl::test::time_ahead(1.0e5));
        base_ = vorl::test::time_ahead(1000.0);
    }
    void TearDown() override
    {
        // Clocks hold pointers into owners_, so they are freed while the fixture still exists. The
        // throttle and the stop are global and are put back here; the slop is not, so the test
        // that changes it restores it itself.
        free_clocks();
        sched_setpollthrottle(40, nullptr);
        sched_restart();
        SchedTest::TearDown();
    }

    vorlclock *new_clock(int id, scheduler *s = nullptr)
    {
        owners_.push_back(Owner{{}, id});
        // With no scheduler given, the clock goes on the global one, the one that sched_takepoll
        // runs.
        auto *c = clock_new_withscheduler(&owners_.back(), vorl::as_method(record),
                                          s ? s : g_global_scheduler);
        clocks_.push_back(c);
        return c;
    }

    void free_clocks()
    {
        for (vorlclock *c : clocks_)
            freeobject(&c->ob);
        // Clearing the list makes a second call harmless: a test may free its clocks early and
        // TearDown then finds none.
        clocks_.clear();
    }

    std::vector<int> fired_ids() const
    {
        std::vector<int> ids;
        for (const Firing &f : g_firings)
            ids.push_back(f.id);
        return ids;
    }

    double base_ = 0.0;
    // A deque, because push_back leaves the addresses of earlier elements valid and the clocks
    // keep pointers to them. A vector would move its elements as it grows.
    std::deque<Owner> owners_;
    std::vector<vorlclock *> clocks_;
};

TEST_F(PollTest, ClocksAtOneTimeFireInTheOrderTheyWereSet)
{
    vorlclock *a = new_clock(1);
    vorlclock *b = new_clock(2);
    vorlclock *c = new_clock(3);
    // Clock 2 is set before clock 1, so they fire in that order although 1 was created first.
    // Clock 3 is set between them but is due 1.0 earlier, so it goes first.
    clock_fset(b, base_);
    clock_fset(c, base_ - 1.0);
    clock_fset(a, base_);
    sched_takepoll(1, base_);
    EXPECT_EQ(fired_ids(), (std::vector<int>{3, 2, 1}));
    for (const Firing &f : g_firings)
        EXPECT_EQ(f.context_kind, 4);
}

TEST_F(PollTest, ALateClockTakesItsRequestedTimeWithinTheSlopElseThePollsTime)
{
    struct Case {
        double lateness;
        bool requested;
    } cases[] = {{0.0, true}, {10.0, true}, {24.9, true}, {25.0, false}, {40.0, false}};
    // The slop is 25 and the bound is strict: 24.9 late still gives the requested base_, while
    // 25.0 late gives the poll's time, base_ + 25.0.
    for (const Case &k : cases) {
        g_firings.clear();
        vorlclock *c = new_clock(1);
        clock_fset(c, base_);
        const double now = base_ + k.lateness;
        sched_takepoll(1, now);
        ASSERT_EQ(g_firings.size(), 1u) << k.lateness;
        EXPECT_EQ(g_firings[0].time, k.requested ? base_ : now) << k.lateness;
        // Moves the next case past the poll just made, so its clock is not late already.
        base_ = now + 100.0;
    }
}

TEST_F(PollTest, ClocksNotYetDueWaitForALaterPoll)
{
    vorlclock *c = new_clock(1);
    clock_fset(c, base_ + 5.0);
    sched_takepoll(1, base_);
    EXPECT_TRUE(g_firings.empty());
    EXPECT_TRUE(clock_isset_nolock(c));
    // A clock is due when the poll's time equals its own, not only when it is past it. Firing also
    // clears its set state.
    sched_takepoll(1, base_ + 5.0);
    EXPECT_EQ(fired_ids(), std::vector<int>{1});
    EXPECT_FALSE(clock_isset_nolock(c));
}

TEST_F(PollTest, TheThrottleBoundsTheClocksOfOnePoll)
{
    struct Case {
        int due;
        size_t first_poll;
        bool logged;
    } cases[] = {{50, 40, true}, {39, 39, false}};
    // With the throttle at 40, 50 due clocks fire as 40 and then 10, and the first poll logs that
    // it was throttled. With 39 the limit is not reached and nothing is logged.
    for (const Case &k : cases) {
        g_firings.clear();
        for (int i = 0; i < k.due; ++i)
            clock_fset(new_clock(i), base_);
        vorl::test::LogCapture log;
        sched_takepoll(1, base_);
        EXPECT_EQ(g_firings.size(), k.first_poll);
        EXPECT_EQ(log.contains("global scheduler throttled!"), k.logged);
        // No clock is added between the two polls, so what fires here was left over from the
        // first.
        sched_takepoll(1, base_ + 1.0);
        EXPECT_EQ(g_firings.size(), static_cast<size_t>(k.due));
        base_ += 100.0;
    }
}

TEST_F(PollTest, SettingsAnswerTheirOldValues)
{
    long old = 0;
    // -1 reads the setting without changing it: the next call still answers 40. The slop treats
    // -1.0 the same way.
    EXPECT_EQ(sched_setpollthrottle(-1, &old), 40);
    EXPECT_EQ(old, 40);
    EXPECT_EQ(sched_setpollthrottle(7, nullptr), 40);
    // The answer 7 shows that the call before took effect, and this one leaves the default in
    // place for later tests.
    EXPECT_EQ(sched_setpollthrottle(40, nullptr), 7);
    double slop = 0.0;
    EXPECT_EQ(sched_setslop(-1.0, &slop), 25.0);
    EXPECT_EQ(slop, 25.0);
    EXPECT_EQ(sched_setslop(5.0, nullptr), 25.0);
    EXPECT_EQ(sched_setslop(25.0, nullptr), 5.0);
}

// A clock whose function lets a second thread poll while the first poll runs.
std::atomic<bool> g_second_poll_done{false};

void poll_from_another_thread(Owner *o)
{
    record(o);
    // The join runs inside a firing clock, so the second poll has to return without waiting for
    // the first; otherwise both threads would hang.
    std::thread([] {
        sched_poll(0);
        g_second_poll_done = true;
    }).join();
}

TEST_F(PollTest, ASecondThreadsPollDuringAPollFiresNothing)
{
    owners_.push_back(Owner{{}, 1});
    vorlclock *first = clock_new_withscheduler(&owners_.back(), vorl::as_method(poll_from_another_thread),
                                               g_global_scheduler);
    // Made without new_clock because its function differs, so it is added by hand to be freed with
    // the others.
    clocks_.push_back(first);
    vorlclock *second = new_clock(2);
    // Due both by the poll's time and by the timer's time now.
    clock_fset(first, 0.0);
    clock_fset(second, 0.0);
    g_second_poll_done = false;
    sched_takepoll(1, base_);
    // Shows that the second poll really ran and came back, so the firings below were not simply
    // free of competition.
    EXPECT_TRUE(g_second_poll_done);
    ASSERT_EQ(fired_ids(), (std::vector<int>{1, 2}));
    for (const Firing &f : g_firings)
        EXPECT_EQ(f.thread, std::this_thread::get_id());
}

TEST_F(PollTest, AfterAStopPendingClocksNeverFireButLaterOnesDo)
{
    vorlclock *pending = new_clock(1);
    clock_fset(pending, base_);
    // The stop itself unsets the pending clock, so neither the poll while stopped nor the one
    // after the restart finds it.
    sched_stop();
    EXPECT_FALSE(clock_isset_nolock(pending));
    sched_takepoll(1, base_);
    sched_restart();
    sched_takepoll(1, base_ + 1.0);
    EXPECT_TRUE(g_firings.empty());
    vorlclock *later = new_clock(2);
    clock_fset(later, base_ + 2.0);
    sched_takepoll(1, base_ + 2.0);
    EXPECT_EQ(fired_ids(), std::vector<int>{2});
}

TEST_F(PollTest, ClocksSetWhileStoppedAreDroppedAtThePoll)
{
    sched_stop();
    sched_stop();  // nested stops: one restart resumes
    vorlclock *c = new_clock(1);
    clock_fset(c, base_);
    // Setting a clock still works while stopped; it is the poll that takes it out without firing
    // it.
    EXPECT_TRUE(clock_isset_nolock(c));
    sched_takepoll(1, base_);
    EXPECT_FALSE(clock_isset_nolock(c));
    sched_restart();
    EXPECT_TRUE(g_firings.empty());
}

TEST_F(PollTest, NegativeDelaysCountFromNow)
{
    sched_takepoll(1, base_);  // the logical time the delays count from
    vorlclock *clamped = new_clock(1);
    vorlclock *past = new_clock(2);
    // Inside scheduler processing the base is the logical time exactly.
    scheduler_settime(g_global_scheduler, base_);
    s_sched_inpoll = true;
    // clock_delay raises -5 to 0, giving a logical time of base_, while clock_fdelay keeps -5.0
    // and gives base_ - 5.0. That is why clock 2 fires before clock 1.
    EXPECT_EQ(clock_delay(clamped, -5), 0);
    clock_fdelay(past, -5.0);
    s_sched_inpoll = false;
    EXPECT_EQ(clamped->logical, base_);
    EXPECT_EQ(past->logical, base_ - 5.0);
    sched_takepoll(1, base_);
    EXPECT_EQ(fired_ids(), (std::vector<int>{2, 1}));
    EXPECT_EQ(g_firings[1].time, base_);
}

TEST_F(PollTest, AnOffsetDelaysTheFiringButNotTheLogicalTime)
{
    vorlclock *c = new_clock(1);
    // The clock fires 3.0 after base_ but sees base_ as its time, so the offset does not shift
    // what is scheduled from it.
    clock_fset2(c, base_, 3.0);
    sched_takepoll(1, base_ + 2.0);
    EXPECT_TRUE(g_firings.empty());
    sched_takepoll(1, base_ + 3.0);
    ASSERT_EQ(g_firings.size(), 1u);
    EXPECT_EQ(g_firings[0].time, base_);
}

TEST_F(PollTest, AMainThreadClockRunsThroughTheMainQueue)
{
    vorlclock *c = new_clock(1);
    clock_set_mainthread(c, 1);
    clock_fset(c, base_);
    sched_takepoll(1, base_);
    // The poll only queues the call; the function runs when the main queue is drained.
    EXPECT_TRUE(g_firings.empty());
    vorl::test::drain_main_queue();
    ASSERT_EQ(g_firings.size(), 1u);
    EXPECT_EQ(g_firings[0].context_kind, 3);
    // Unsetting a clock whose qelem waits takes the qelem out too.
    g_firings.clear();
    clock_fset(c, base_ + 1.0);
    sched_takepoll(1, base_ + 1.0);
    // The poll has already handed the call to the main queue, so this unset comes too late: the
    // list was cleared above, and one firing is recorded.
    clock_unset(c);
    vorl::test::drain_main_queue();
    EXPECT_EQ(g_firings.size(), 1u);  // it had fired: the qelem had left the clock's hands
    // Here the unset comes before the poll, so nothing is queued and the count stays at one.
    clock_fset(c, base_ + 2.0);
    clock_unset(c);
    sched_takepoll(1, base_ + 2.0);
    vorl::test::drain_main_queue();
    EXPECT_EQ(g_firings.size(), 1u);
}

TEST_F(PollTest, ARunFiresItsOwnListUpToItsTime)
{
    // This scheduler has its own list and time, so small times such as 10.0 can be used in place
    // of base_.
    scheduler *s = scheduler_new();
    vorlclock *a = new_clock(1, s);
    vorlclock *b = new_clock(2, s);
    vorlclock *late = new_clock(3, s);
    clock_fset(a, 10.0);
    clock_fset(b, 20.0);
    clock_fset(late, 30.0);
    // The end time is included: the clock at 20.0 fires in this run and the one at 30.0 waits for
    // the next.
    EXPECT_EQ(scheduler_run(s, 20.0), 0);
    EXPECT_EQ(fired_ids(), (std::vector<int>{1, 2}));
    // The main thread carries no timer mark: its clocks see the run's time carried on by the timer.
    EXPECT_NEAR(g_firings[0].time, 10.0, 1.0);
    EXPECT_NEAR(g_firings[1].time, 20.0, 1.0);
    EXPECT_EQ(scheduler_get(), g_global_scheduler);  // the thread's scheduler is given back
    double now = 0.0;
    scheduler_gettime_nocache(s, &now);
    EXPECT_GE(now, 20.0);
    EXPECT_EQ(scheduler_run_flags(s, 3, 30.0), 0);
    EXPECT_EQ(fired_ids(), (std::vector<int>{1, 2, 3}));
    free_clocks();  // before their scheduler
    object_free(s);
}

}  // namespace
