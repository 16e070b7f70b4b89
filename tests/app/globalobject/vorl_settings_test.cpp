// The global object's settings: overdrive and its locks as tracing takes them, the scheduler's
// tunables, which ignore values they cannot use and hold those beyond their bounds to them, and the
// cursor, hidden once however often it is asked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/core/overdrive.h"
#include "app/core/vorl_object_messages.h"
#include "global_object.h"
#include "kernel/core/init.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/sched/clock.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/attribute.h"
#include "vorl/clock.h"
#include "vorl/core.h"
#include "vorl/sched.h"
#include "vorl/sysqelem.h"

namespace vorl::test {
namespace {

class Settings : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        object_attr_setlong(global_object(), gensym("overdrive"), 1);
    }
    void TearDown() override
    {
        object_attr_setlong(global_object(), gensym("overdrive"), 0);
        vorl_target_flags_exchange(flags_);
    }
    static void lock(long flag) { object_method(global_object(), gensym("lockoverdrive"), flag); }
    static void unlock(long flag) { object_method(global_object(), gensym("unlockoverdrive"), flag); }

    int flags_ = 0;
};

TEST_F(Settings, ALockWithFlagZeroHoldsOverdriveOffUntilTheMatchingUnlock)
{
    lock(0);
    EXPECT_EQ(vorl_overdrive_current(), 0);
    EXPECT_EQ(vorl_overdrive_lockcount(), 1);
    // A second lock keeps it as the first left it; its unlock does not end the first's hold.
    lock(0);
    EXPECT_EQ(vorl_overdrive_current(), 0);
    unlock(1);
    EXPECT_EQ(vorl_overdrive_lockcount(), 1);
    unlock(0);
    EXPECT_EQ(vorl_overdrive_lockcount(), 0);
    EXPECT_EQ(vorl_overdrive_current(), 1);
}

TEST_F(Settings, AnUnlockWithoutALockRestoresWhatWasSavedAndLeavesNoCountBelowZero)
{
    lock(1);
    unlock(1);
    unlock(1);
    EXPECT_EQ(vorl_overdrive_lockcount(), 0);
    EXPECT_EQ(vorl_overdrive_current(), 1);
}

TEST_F(Settings, TracingCountsItsSwitchesAndRestoresOverdriveWhenTheLastEnds)
{
    send("traceenable", {L(1)});
    send("traceenable", {L(1)});
    EXPECT_EQ(vorl_overdrive_current(), 0);
    send("traceenable", {L(0)});
    EXPECT_EQ(g_vorl_tracecount, 1);
    EXPECT_EQ(vorl_overdrive_current(), 0);
    send("traceenable", {L(0)});
    EXPECT_EQ(g_vorl_tracecount, 0);
    EXPECT_EQ(vorl_overdrive_lockcount(), 0);
    EXPECT_EQ(vorl_overdrive_current(), 1);
    // One switch off too many leaves the count at 0.
    send("traceenable", {L(0)});
    EXPECT_EQ(g_vorl_tracecount, 0);
}

TEST_F(Settings, TracingNeedsAnEditor)
{
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    send("traceenable", {L(1)});
    EXPECT_EQ(g_vorl_tracecount, 0);
    EXPECT_EQ(vorl_overdrive_current(), 1);
}

TEST_F(Settings, PreemptSetsTheChoiceCheckpreemptAnswers)
{
    send("preempt", {L(0)});
    EXPECT_EQ(vorl_overdrive_wanted(), 0);
    send("preempt", {L(7)});
    EXPECT_EQ(vorl_overdrive_wanted(), 1);
    EXPECT_EQ(vorl_overdrive_current(), 1);
    // The Debug menu's checked command sets the attribute itself.
    send("overdrive", {L(0)});
    EXPECT_EQ(vorl_overdrive_current(), 0);
}

TEST_F(Settings, SchedulerTunablesIgnoreValuesTheyCannotUse)
{
    const double slop = sched_setslop(-1, nullptr);
    const long poll = sched_setpollthrottle(-1, nullptr);
    const long queue = sched_setqueuethrottle(-1, nullptr);
    long sysqueue = 0;
    sysqelem_setthrottle(-1, &sysqueue);
    struct Case {
        const char *message;
        AtomValue value;
    } ignored[] = {{"setslop", F(0.5)}, {"setpollthrottle", L(0)}, {"setpollthrottle", L(-3)},
                   {"setqueuethrottle", L(0)}, {"setsysqelemthrottle", L(-1)}};
    for (const Case &c : ignored)
        send(c.message, {c.value});
    EXPECT_DOUBLE_EQ(sched_setslop(-1, nullptr), slop);
    EXPECT_EQ(sched_setpollthrottle(-1, nullptr), poll);
    EXPECT_EQ(sched_setqueuethrottle(-1, nullptr), queue);
    long now = 0;
    sysqelem_setthrottle(-1, &now);
    EXPECT_EQ(now, sysqueue);

    send("setslop", {F(1)});
    EXPECT_DOUBLE_EQ(sched_setslop(slop, nullptr), 1.0);
    send("setpollthrottle", {L(12)});
    EXPECT_EQ(sched_setpollthrottle(poll, nullptr), 12);
}

// Below 0 it is 0; above a second it is a second, by message or set as the attribute, so that the
// main-thread queue (and the quit a signal asks for) never waits longer.
TEST_F(Settings, TheEventIntervalIsHeldBetweenZeroAndASecond)
{
    const struct {
        const char *message;
        long value;
        long held;
    } cases[] = {{"seteventinterval", -5, 0},
                 {"seteventinterval", 7, 7},
                 {"seteventinterval", 1000, 1000},
                 {"seteventinterval", 2147483647, 1000},
                 {"seteventinterval", 4294967296, 1000},
                 {"eventinterval", 2147483647, 1000},
                 {"eventinterval", -1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + std::to_string(c.value));
        send(c.message, {L(c.value)});
        EXPECT_EQ(object_attr_getlong(global_object(), gensym("eventinterval")), c.held);
    }
    send("seteventinterval", {L(2)});
}

// Beyond their bounds the slop, the throttles and the refresh rate are held to them, as the message or
// (the refresh rate) as the attribute, so that no setting holds the main thread in one pass.
TEST_F(Settings, TimingSettingsBeyondTheirBoundsAreHeldToThem)
{
    const double slop = sched_setslop(-1, nullptr);
    const long poll = sched_setpollthrottle(-1, nullptr);
    const long queue = sched_setqueuethrottle(-1, nullptr);
    long sysqueue = 0;
    sysqelem_setthrottle(-1, &sysqueue);
    auto sysqelem_throttle = [] {
        long now = 0;
        sysqelem_setthrottle(-1, &now);
        return static_cast<double>(now);
    };
    const struct {
        const char *message;
        AtomValue value;
        double held;
        double (*read)();
    } cases[] = {
        {"setslop", F(1000), 1000, [] { return sched_setslop(-1, nullptr); }},
        {"setslop", F(1e300), 1000, [] { return sched_setslop(-1, nullptr); }},
        {"setslop", F(INFINITY), 1000, [] { return sched_setslop(-1, nullptr); }},
        {"setpollthrottle", L(10000), 10000, [] { return static_cast<double>(sched_setpollthrottle(-1, nullptr)); }},
        {"setpollthrottle", L(1L << 40), 10000,
         [] { return static_cast<double>(sched_setpollthrottle(-1, nullptr)); }},
        {"setqueuethrottle", L(2147483647), 10000,
         [] { return static_cast<double>(sched_setqueuethrottle(-1, nullptr)); }},
        {"setsysqelemthrottle", L(2147483647), 10000, +sysqelem_throttle},
        {"refreshrate", F(1000), 1000, [] { return g_vorl_flushrate; }},
        {"refreshrate", F(1e300), 1000, [] { return g_vorl_flushrate; }},
        {"refreshrate", L(2147483647), 1000, [] { return g_vorl_flushrate; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        send(c.message, {c.value});
        EXPECT_DOUBLE_EQ(c.read(), c.held);
    }
    object_attr_setfloat(global_object(), gensym("refreshrate"), 1e9);
    EXPECT_DOUBLE_EQ(g_vorl_flushrate, 1000);
    // A slop that is no number is below 1 as far as the message can tell, and ignored.
    send("setslop", {F(NAN)});
    EXPECT_DOUBLE_EQ(sched_setslop(-1, nullptr), 1000);

    sched_setslop(slop, nullptr);
    sched_setpollthrottle(poll, nullptr);
    sched_setqueuethrottle(queue, nullptr);
    sysqelem_setthrottle(sysqueue, nullptr);
    send("refreshrate", {F(30)});
}

// A clock that sets itself again at once, as a delay of 0 fed back into itself does, is due again in
// the poll that fires it: only the throttle ends that poll, however high "setpollthrottle" asked for.
struct SetsItselfAgain {
    object ob;
    vorlclock *clock;
    long fired;
};

void fire_and_set_again(SetsItselfAgain *x)
{
    ++x->fired;
    clock_fdelay(x->clock, 0);
}

TEST_F(GlobalObject, AClockThatSetsItselfAgainAtOnceEndsItsPollAtTheLargestThrottle)
{
    sched_restart();
    const long poll = sched_setpollthrottle(-1, nullptr);
    send("setpollthrottle", {L(1L << 40)});
    SetsItselfAgain x{};
    x.clock = clock_new(&x, vorl::as_method(fire_and_set_again));
    clock_fdelay(x.clock, 0);
    sched_poll(1);
    EXPECT_EQ(x.fired, vorl_largest_throttle);
    clock_unset(x.clock);
    freeobject(&x.clock->ob);
    sched_setpollthrottle(poll, nullptr);
}

TEST_F(Settings, RefreshRateZeroChangesNothing)
{
    send("refreshrate", {F(0)});
    EXPECT_DOUBLE_EQ(g_vorl_flushrate, 30);
    send("refreshrate", {F(60)});
    EXPECT_DOUBLE_EQ(g_vorl_flushrate, 60);
    send("refreshrate", {F(30)});
}

TEST_F(Settings, TheAutoStepTimeIsSetAndNeverBelowZero)
{
    send("setautosteptime", {L(250)});
    EXPECT_EQ(vorl::kernel::kernel_settings().debug_autostepinterval, 250u);
    send("setautosteptime", {L(-4)});
    EXPECT_EQ(vorl::kernel::kernel_settings().debug_autostepinterval, 0u);
}

TEST_F(Settings, OneShowcursorShowsTheCursorHowEverOftenItWasHidden)
{
    send("hidecursor", {});
    send("hidecursor", {});
    EXPECT_EQ(vorl_cursorhidden(), 1);
    send("showcursor", {});
    EXPECT_EQ(vorl_cursorhidden(), 0);
}

}  // namespace
}  // namespace vorl::test
