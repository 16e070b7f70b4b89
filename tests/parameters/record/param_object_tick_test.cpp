// Ticks of the parameter record: ramps advance and their value reaches the owner; a tick within the
// speed limit waits for its clock; a tick from another thread with defer on reaches the owner on the
// main thread; modulation modes combine the values; nothing moves, nothing is written.
#include <gtest/gtest.h>

#include <thread>

#include "parameters/record/param_object.h"
#include "support/parameters/record_fixture.h"
#include "vorl/attribute.h"
#include "vorl/object.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

class ParamTick : public vorl::test::RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        record->registered = 1;  // as the hub registers it
        scheduler_gettime_nocache(scheduler_get(), &now);
    }
    double now = 0;
};

TEST_F(ParamTick, RampsReachTheOwnerAndStillRampsWriteNothing)
{
    record->last_tick = now - 100;
    param_object_tick(record, 0, now);
    EXPECT_TRUE(owner->writes->empty());  // nothing moves, nothing pending

    param_utils_set_rampstate(&record->automation_ramp, 0, 10, now, 100);
    param_object_tick(record, 0, now + 50);
    ASSERT_EQ(owner->writes->size(), 1u);
    EXPECT_DOUBLE_EQ(owner->writes->back(), 5);
    EXPECT_EQ(record->last_tick, now + 50);
    EXPECT_EQ(record->busy.load(), 0);

    param_object_tick(record, 1, now + 60);  // forced, though nothing moves
    EXPECT_EQ(owner->writes->size(), 2u);
}

TEST_F(ParamTick, ModulationModesCombineTheValues)
{
    const struct {
        long mode;
        double automation, clip, written;
    } cases[] = {
        {0, 40, 0.5, 40},      {1, 40, 0.0, 20},     {2, 40, 0.5, 60},
        {3, 40, 0.5, 71.75},   {4, 40, 10, 50},      {4, 120, 10, 127},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        object_attr_setlong(record, gensym("parameter_modmode"), c.mode);
        record->parameter_automation_value = c.automation;
        record->parameter_clipmodulation_value = c.clip;
        record->last_tick = now - 100;
        record->tick_finish(record, now);
        EXPECT_DOUBLE_EQ(owner->writes->back(), c.written);
    }
}

TEST_F(ParamTick, ATickWithinTheSpeedLimitOutputsWhenTheClockFires)
{
    record->parameter_speedlim = 20;
    record->last_tick = now;
    record->parameter_automation_value = 7;
    param_object_tick(record, 1, now + 5);
    EXPECT_TRUE(owner->writes->empty());
    scheduler_run(scheduler_get(), now + 30);
    ASSERT_EQ(owner->writes->size(), 1u);
    EXPECT_DOUBLE_EQ(owner->writes->back(), 7);
}

TEST_F(ParamTick, ATimerThreadTickWithDeferOutputsOnTheMainThread)
{
    record->parameter_defer = 1;
    record->parameter_automation_value = 9;
    record->last_tick = now - 100;
    std::thread timer([this] { param_object_tick(record, 1, now); });
    timer.join();
    EXPECT_TRUE(owner->writes->empty());
    sched_dequeue();
    ASSERT_EQ(owner->writes->size(), 1u);
    EXPECT_DOUBLE_EQ(owner->writes->back(), 9);
    EXPECT_TRUE(owner->on_main->back());
}

}  // namespace
