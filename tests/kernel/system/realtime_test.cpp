// realtime_test.cpp: real-time scheduling of the calling thread and the log lines that report it.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "kernel/system/threads.h"
#include "platform/realtime.h"
#include "support/logging/log_capture.h"

namespace {

using vorl::test::LogCapture;

// Runs the real-time calls on short-lived threads of their own, so a changed policy never reaches
// the thread that runs the tests. Whether the system grants such a policy depends on the machine:
// the first test asks the platform layer and then expects the log lines that match, and the last
// one skips if refused.
const char *const timer_policy_line =
    "mactimer: thread policy set to period=1.00 computation=0.50 constraint=1.00 preemptible=false";

TEST(Realtime, SetrealtimeLogsTheOutcome)
{
    LogCapture log;
    int applied = -1;
    std::thread([&] {
        // Tried on the same thread just before the logged call, so its result tells which set of
        // log lines to expect.
        applied = vorl::platform::set_time_constraint({1, 1, 1, false});
        systhread_setrealtime(1.0, 0.5, 1.0);
    }).join();
    if (applied == 0) {
        EXPECT_TRUE(log.contains(timer_policy_line));
        EXPECT_FALSE(log.contains("failed"));
        for (const auto &entry : log.entries())
            EXPECT_EQ(entry.level, 2) << entry.text;
    } else {
        EXPECT_TRUE(log.contains("systhread_setrealtime(1.000, 0.500, 1.000): failed"));
        EXPECT_TRUE(log.contains("mach_dump_realtime_constraints: error from thread_policy_get"));
        for (const auto &entry : log.entries())
            EXPECT_EQ(entry.level, 4) << entry.text;
    }
}

TEST(Realtime, DumpFailsOnAnOrdinaryThread)
{
    LogCapture log;
    std::thread([] { mach_dump_realtime_constraints("mactimer"); }).join();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"mach_dump_realtime_constraints: error from thread_policy_get"});
}

TEST(Realtime, ValuesAreKeptPerThreadWhileThePolicyLasts)
{
    std::thread([] {
        vorl::platform::TimeConstraint seen{};
        EXPECT_EQ(vorl::platform::get_time_constraint(seen), -1);
        // The skip returns from this lambda only, which suffices because the test does nothing
        // after the join.
        if (mach_set_realtime(2000000, 1000000, 1500000) != 0)
            GTEST_SKIP() << "real-time scheduling is not permitted here";
        ASSERT_EQ(vorl::platform::get_time_constraint(seen), 0);
        // The three values differ from one another, so fields mixed up on the way would show.
        EXPECT_EQ(seen.period, 2000000u);
        EXPECT_EQ(seen.computation, 1000000u);
        EXPECT_EQ(seen.constraint, 1500000u);
        EXPECT_FALSE(seen.preemptible);
        // A thread started by a real-time thread does not inherit its constraint.
        std::thread([] {
            vorl::platform::TimeConstraint other{};
            EXPECT_EQ(vorl::platform::get_time_constraint(other), -1);
        }).join();

        sched_param param{};
        // Going back to the ordinary policy must also drop the values kept for this thread.
        ASSERT_EQ(pthread_setschedparam(pthread_self(), SCHED_OTHER, &param), 0);
        EXPECT_EQ(vorl::platform::get_time_constraint(seen), -1);
    }).join();
}

}  // namespace
