// The scheduler's user-interface side: the Command-period stop request and when it counts, the stop it
// causes at the next queue pass, and the suspend and resume notifications.
#include <gtest/gtest.h>

#include "kernel/sched/clock.h"
#include "kernel/sched/sched_ui.h"
#include "kernel/sched/scheduler.h"
#include "platform/keys.h"
#include "sched_fixture.h"
#include "vorl/clock.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::SchedTest;

// Feeds front, command and period-key states to the platform layer by hand, reads the verdict
// through sched_shouldstop, and lets a queue pass act on it. Those states outlive a test, so
// TearDown releases the keys before it restarts the scheduler and before the base class drains the
// queue; otherwise a later pass could stop the scheduler again.
class SchedUiTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        sched_ui_init();
        sched_restart();
    }
    void TearDown() override
    {
        hold(false, false, false);
        sched_set_schedshouldstopmethod(nullptr);
        sched_restart();
        SchedTest::TearDown();
    }
    static void hold(bool front, bool command, bool period)
    {
        vorl::platform::application_front_changed(front);
        vorl::platform::command_key_changed(command);
        vorl::platform::key_changed('.', period);
    }
};

TEST_F(SchedUiTest, CommandPeriodAsksToStopOnlyInFrontAndNotWhileIgnored)
{
    // The first row holds all three conditions and gives 1. The others each drop one, and losing a
    // single condition is enough for 0.
    struct Case {
        bool front, command, period;
        long stop;
    } cases[] = {{true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0}};
    for (const Case &k : cases) {
        hold(k.front, k.command, k.period);
        EXPECT_EQ(sched_shouldstop(), k.stop);
    }
    // The keys stay down from here on, so the changes in the answer come from ignoring and
    // suspending alone.
    hold(true, true, true);
    sched_ignorecmdperiod(1);
    EXPECT_EQ(sched_shouldstop(), 0);
    sched_ignorecmdperiod(0);
    EXPECT_EQ(sched_shouldstop(), 1);
    sched_notifyappsuspended();
    EXPECT_EQ(sched_shouldstop(), 0);
    sched_notifyappresumed();
    EXPECT_EQ(sched_shouldstop(), 1);
    vorl::test::drain_main_queue();  // the notifications, with no outlet in the slot
}

TEST_F(SchedUiTest, AQueuePassStopsTheSchedulerWhenTheUserAsks)
{
    vorlclock *c = clock_new_withscheduler(nullptr, nullptr, g_global_scheduler);
    // The due time is 1000 ms ahead and nothing polls, so only the stop can have taken the clock
    // off its list.
    clock_fset(c, vorl::test::time_ahead(1000.0));
    hold(true, true, true);
    sched_dequeue();
    EXPECT_TRUE(vorl::sched::stopped());
    EXPECT_FALSE(clock_isset_nolock(c));
    clock_free(c);
}

TEST_F(SchedUiTest, TheSuspendSlotIsBoundByName)
{
    EXPECT_NE(gensym("##suspend##")->thing, nullptr);
}

}  // namespace
