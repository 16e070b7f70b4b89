// The timer thread: it wakes for the first clock of the global list, polls itself in overdrive or asks
// the main thread to poll, recomputes its deadline when an earlier clock is set, and the timer's time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "kernel/base/method_cast.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "sched_fixture.h"
#include "support/logging/log_capture.h"
#include "vorl/systhread.h"

namespace {

using vorl::test::SchedTest;
using namespace std::chrono_literals;

// These are atomic because the clock callback and the poll request may run on the timer thread
// while the test thread reads the counts.
std::atomic<int> g_fired{0};
std::atomic<bool> g_fired_on_timer{false};
std::atomic<int> g_poll_requests{0};

void fired(void *)
{
    // Stored before the count is raised, so a test that has seen g_fired reach 1 reads the flag of
    // that same call.
    g_fired_on_timer = systhread_istimerthread() && isr();
    g_fired.fetch_add(1);
}

void count_poll_request() { g_poll_requests.fetch_add(1); }

// Waits (generously: the machine may be loaded) until the condition holds.
template <class Condition>
bool eventually(Condition condition)
{
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts.
    return condition();
}

class SystimerTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        sched_restart();
        sched_takepoll(1, vorl::test::time_ahead(1.0e5));  // nothing left from other tests
        // The counters are cleared after the poll above, because that poll may itself run leftover
        // clocks and count them.
        g_fired = 0;
        g_fired_on_timer = false;
        g_poll_requests = 0;
        clock_ = clock_new_withscheduler(nullptr, vorl::as_method(fired), g_global_scheduler);
    }
    void TearDown() override
    {
        // The timer is stopped first, before the overdrive flag, the poll method and the clock it
        // works with are taken away.
        systimer_stop();
        g_vorl_preempt = 0;
        sched_set_triggerschedpollmethod(nullptr);
        clock_free(clock_);
        SchedTest::TearDown();
    }

    vorlclock *clock_ = nullptr;
};

TEST_F(SystimerTest, InOverdriveTheTimerThreadFiresDueClocksItself)
{
    g_vorl_preempt = 1;
    systimer_start();
    EXPECT_TRUE(systimer_running());
    clock_fset(clock_, systimer_gettime() + 3.0);
    ASSERT_TRUE(eventually([] { return g_fired.load() == 1; }));
    EXPECT_TRUE(g_fired_on_timer);
}

TEST_F(SystimerTest, WithoutOverdriveTheMainThreadIsAskedToPoll)
{
    // Installed before the timer starts, so that its first request is already counted.
    sched_set_triggerschedpollmethod(count_poll_request);
    systimer_start();
    clock_fset(clock_, systimer_gettime() + 2.0);
    ASSERT_TRUE(eventually([] { return g_poll_requests.load() > 0; }));
    // Asking is not firing: the clock stays pending until somebody calls sched_poll, which the
    // test thread does below, and so the flag ends up false.
    EXPECT_EQ(g_fired.load(), 0);
    // The main thread's poll handler.
    ASSERT_TRUE(eventually([] {
        sched_poll(1);
        return g_fired.load() == 1;
    }));
    EXPECT_FALSE(g_fired_on_timer);
}

TEST_F(SystimerTest, AnEarlierClockWakesTheSleepingTimer)
{
    g_vorl_preempt = 1;
    systimer_start();
    vorlclock *far = clock_new_withscheduler(nullptr, vorl::as_method(fired), g_global_scheduler);
    clock_fset(far, systimer_gettime() + 60000.0);
    std::this_thread::sleep_for(5ms);  // the timer now sleeps for a minute
    // Due in 1 ms, against 60000 ms for the far clock. Since eventually gives up after 10 s, this
    // passes only if setting the earlier clock cuts the long sleep short. The far clock shares the
    // callback, so a count of exactly 1 also shows that it did not fire.
    clock_fset(clock_, systimer_gettime() + 1.0);
    EXPECT_TRUE(eventually([] { return g_fired.load() == 1; }));
    clock_free(far);
}

TEST_F(SystimerTest, TheTimerLogsThePolicyItRunsUnder)
{
    vorl::test::LogCapture log;
    systimer_start();
    systimer_stop();
    const bool realtime = log.contains("timer thread: SCHED_FIFO at priority") ||
                          log.contains("timer thread: SCHED_RR at priority");
    // On two bools, not equal means exactly one: either a real-time policy was logged or its
    // refusal, never both and never neither.
    EXPECT_NE(realtime, log.contains("timer thread: real-time policy refused, normal priority"));
}

TEST_F(SystimerTest, StartingTwiceKeepsOneTimerAndStoppingIsIdempotent)
{
    systimer_start();
    systimer_start();
    EXPECT_TRUE(systimer_running());
    systimer_stop();
    systimer_stop();
    EXPECT_FALSE(systimer_running());
}

TEST_F(SystimerTest, SettingTheTimeMovesTheOrigin)
{
    const double before = systimer_gettime();
    systimer_settime(before + 5000.0);
    const double after = systimer_gettime();
    EXPECT_GE(after, before + 5000.0);
    // The 1000 ms of slack covers the time that passes between the two readings.
    EXPECT_LT(after, before + 5000.0 + 1000.0);
    // Takes the 5000 ms shift out again, as the origin is shared with the tests that follow.
    systimer_settime(after - 5000.0);
}

}  // namespace
