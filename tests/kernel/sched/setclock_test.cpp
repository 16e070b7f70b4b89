// Settable clocks: clocks scheduled on a setclock fire as its time passes theirs, by mode; boxes of one
// name share a time; bad modes and arguments; the update interval's bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/setclock.h"
#include "sched_fixture.h"
#include "support/kernel/core_double.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/setclock.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::SchedTest;

// Moves settable clocks along by messages, or by scheduler polls for the mul mode, and records the
// setclock's time whenever a clock fires. fired asks g_watched for that time, so a test that
// checks it sets g_watched before anything can fire. Boxes are created through object_new_typed
// with the arguments a user would type, and the fixture keeps them in made_ until TearDown. Error
// reports are read back from the lines the core double has collected.
std::vector<double> g_fired_at;  // the setclock's time as each clock fired
setclock *g_watched = nullptr;

void fired(void *) { g_fired_at.push_back(setclock_fgettime(g_watched)); }

// Compares whole lines, so a message that merely contains the text does not count.
bool posted(const std::string &text)
{
    for (const vorl::test::PostedLine &line : vorl::test::core_double().lines())
        if (line.text == text)
            return true;
    return false;
}

class SetclockTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        qnew_init();
        setclock_initclass();
        g_fired_at.clear();
        g_watched = nullptr;
        clock_ = clock_new(nullptr, vorl::as_method(fired));
    }
    void TearDown() override
    {
        // The clock goes first, while the setclock it may be scheduled on is still alive. The
        // boxes follow, newest first, skipping entries that a test has set to null after freeing
        // them itself.
        clock_free(clock_);
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            if (*it)
                object_free(*it);
        SchedTest::TearDown();
    }

    // Builds the argument list as name, mode, multiplier, leaving out what was not given. A
    // multiplier of 0.0 means none, so an explicit zero cannot be passed. The result is recorded
    // in made_ even when it is null, which keeps the indexes in step with the calls.
    setclock *make(const char *name, const char *mode = nullptr, double multiplier = 0.0)
    {
        std::vector<atom> args(1);
        atom_setsym(&args[0], gensym(name));
        if (mode) {
            args.emplace_back();
            atom_setsym(&args.back(), gensym(mode));
        }
        if (multiplier != 0.0) {
            args.emplace_back();
            atom_setfloat(&args.back(), multiplier);
        }
        object *x = object_new_typed(_common_symbols->s_box, gensym("setclock"), static_cast<long>(args.size()),
                                     args.data());
        EXPECT_NE(x, nullptr) << name;
        made_.push_back(x);
        return reinterpret_cast<setclock *>(x);
    }

    static void send(setclock *x, const char *selector, double value)
    {
        atom a;
        atom_setfloat(&a, value);
        typedmess(x, gensym(selector), 1, &a);
    }

    vorlclock *clock_ = nullptr;
    std::vector<object *> made_;
};

TEST_F(SetclockTest, APassClockFiresWhenItsTimeIsReceived)
{
    setclock *x = make("sc_pass", "pass");
    g_watched = x;
    // Due at 100: receiving 99 does nothing, and 150 passes it. During the call the setclock shows
    // 100, the clock's own time, and only afterwards 150.
    setclock_fdelay(x, clock_, 100.0);
    send(x, "float", 99.0);
    EXPECT_TRUE(g_fired_at.empty());
    send(x, "float", 150.0);
    EXPECT_EQ(g_fired_at, std::vector<double>{100.0});  // the setclock's time was the clock's own
    EXPECT_EQ(setclock_fgettime(x), 150.0);
}

TEST_F(SetclockTest, AnAddClockAdvancesByWhatItReceives)
{
    setclock *x = make("sc_add", "add");
    g_watched = x;
    setclock_delay(x, clock_, 100);
    // The values add up: 50 is short of the 100 asked for, and the second 50 reaches it exactly,
    // which is enough to fire. "set" then replaces the time with 7 instead of adding to it.
    send(x, "float", 50.0);
    EXPECT_TRUE(g_fired_at.empty());
    send(x, "float", 50.0);
    EXPECT_EQ(g_fired_at, std::vector<double>{100.0});
    send(x, "set", 7.0);
    EXPECT_EQ(setclock_fgettime(x), 7.0);
}

TEST_F(SetclockTest, ReschedulingMovesAClockAndUnsettingDropsIt)
{
    setclock *x = make("sc_move", "pass");
    g_watched = x;
    setclock_fdelay(x, clock_, 10.0);
    // Scheduling the same clock again replaces its time. Had the 10 stayed, receiving 20 would
    // have fired it; after the unset, 40 passes the 30 in silence.
    setclock_fdelay(x, clock_, 30.0);
    send(x, "float", 20.0);
    EXPECT_TRUE(g_fired_at.empty());
    setclock_unset(x, clock_);
    send(x, "float", 40.0);
    EXPECT_TRUE(g_fired_at.empty());
}

TEST_F(SetclockTest, AMulClockAdvancesByTheIntervalOverTheMultiplierPerTick)
{
    setclock *x = make("sc_mul", "mul", 2.0);
    // Differences from the starting time are compared, so the test need not assume what a new
    // setclock shows. Each poll, though 1000 ms ahead, runs a single tick: 5 / 2 = 2.5, then 5.0
    // in total.
    const double start = setclock_fgettime(x);
    // Each tick of the ticker (interval 5) adds 2.5.
    sched_takepoll(1, vorl::test::time_ahead(1000.0));
    EXPECT_DOUBLE_EQ(setclock_fgettime(x), start + 2.5);
    sched_takepoll(1, vorl::test::time_ahead(1000.0));
    EXPECT_DOUBLE_EQ(setclock_fgettime(x), start + 5.0);
}

TEST_F(SetclockTest, BoxesOfOneNameShareTheFirstOnesTime)
{
    setclock *first = make("sc_shared", "pass");
    setclock *second = make("sc_shared", "pass");
    EXPECT_EQ(gensym("sc_shared")->thing, first);
    // Sent to the second box but read from the first, which holds the time for the name.
    send(second, "float", 42.0);
    EXPECT_EQ(setclock_fgettime(first), 42.0);
    object_free(first);
    // The entry is cleared because TearDown frees whatever is left in made_; the first box made is
    // at index 0.
    made_[0] = nullptr;
    EXPECT_EQ(gensym("sc_shared")->thing, second);  // the second owns the name now
    send(second, "float", 43.0);
    EXPECT_EQ(setclock_fgettime(second), 43.0);
    object_free(second);
    made_[1] = nullptr;
    EXPECT_EQ(gensym("sc_shared")->thing, nullptr);
}

TEST_F(SetclockTest, FreeingASetclockUnsetsItsClocks)
{
    setclock *x = make("sc_freed", "pass");
    vorlclock *other = clock_new(nullptr, vorl::as_method(fired));
    setclock_fdelay(x, clock_, 10.0);
    setclock_fdelay(x, other, 20.0);
    object_free(x);
    made_.back() = nullptr;
    // Both clocks are only taken off the setclock; they still belong to whoever made them. Later
    // clock_ alone is set again, so the poll fires once and other stays silent.
    EXPECT_FALSE(clock_isset_nolock(clock_));
    EXPECT_FALSE(clock_isset_nolock(other));
    EXPECT_EQ(gensym("sc_freed")->thing, nullptr);
    clock_fdelay(clock_, 0.0);  // still usable on the scheduler
    sched_takepoll(1, vorl::test::time_ahead(1000.0));
    EXPECT_EQ(g_fired_at.size(), 1u);
    clock_free(other);
}

TEST_F(SetclockTest, BadModesAndArgumentsAreReported)
{
    // Earlier output is dropped, so that a line found below was posted by this test.
    vorl::test::core_double().clear();
    // An unknown mode is reported but still yields a box, whereas a number in place of the name
    // yields none.
    setclock *bad = make("sc_bad", "sideways");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(posted("setclock: no mode sideways"));
    atom number;
    atom_setlong(&number, 3);
    EXPECT_EQ(object_new_typed(_common_symbols->s_box, gensym("setclock"), 1, &number), nullptr);
    EXPECT_TRUE(posted("setclock: bad arguments"));
    // The name already refers to something that is not a setclock, here a symbol. The slot is
    // emptied again afterwards, as symbols live on beyond the test.
    gensym("sc_taken")->thing = gensym("something else");
    make("sc_taken");
    EXPECT_TRUE(posted("sc_taken in use"));
    gensym("sc_taken")->thing = nullptr;
    // A private name holds a hook, here a flag smaller than an object's header: it is never read.
    static long flag = 0;
    gensym("##sc_hook##")->thing = &flag;
    make("##sc_hook##");
    EXPECT_TRUE(posted("##sc_hook## in use"));
    setclock *own = make("sc_own");
    atom hook;
    atom_setsym(&hook, gensym("##sc_hook##"));
    // The "clock" message names another setclock to use. It gets the same refusal for a hook as
    // creation does, with a text of its own.
    typedmess(own, gensym("clock"), 1, &hook);
    EXPECT_TRUE(posted("##sc_hook## not a setclock"));
    gensym("##sc_hook##")->thing = nullptr;
}

TEST_F(SetclockTest, TheIntervalIsKeptWithinItsBounds)
{
    setclock *x = make("sc_interval", "mul", 1.0);
    const double start = setclock_fgettime(x);
    // With a multiplier of 1 the step equals the interval in use: 0 is raised to 0.001, 100000 is
    // cut to 50000, and 8 stays. The polls go 60000 ms ahead because the longest interval, 50000,
    // would not be due 1000 ms ahead.
    struct Case {
        double requested;
        double step;
    } cases[] = {{0.0, 0.001}, {100000.0, 50000.0}, {8.0, 8.0}};
    double expected = start;
    for (const Case &k : cases) {
        send(x, "ft1", k.requested);
        // The next tick advances by the new interval (multiplier 1).
        sched_takepoll(1, vorl::test::time_ahead(60000.0));
        expected += k.step;
        EXPECT_DOUBLE_EQ(setclock_fgettime(x), expected) << k.requested;
    }
}

TEST_F(SetclockTest, ANullSetclockIsTheScheduler)
{
    // With a null setclock the delay goes to the scheduler, so a poll fires the clock without a
    // message.
    setclock_fdelay(nullptr, clock_, 0.0);
    g_watched = nullptr;
    sched_takepoll(1, vorl::test::time_ahead(1000.0));
    EXPECT_EQ(g_fired_at.size(), 1u);
}

}  // namespace
