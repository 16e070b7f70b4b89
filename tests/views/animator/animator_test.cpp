// The patcher animator calls its targets with their progress until each task's duration has passed,
// then once more as finished; a task without "animate" ends at once; tasks of a freed object can be
// pruned; the timer runs only while tasks remain. The cord animator moves its phase to 1 and then rests.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/patcher/patcher_run.h"
#include "views/animator/jpatcheranimator.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

// Drives the animators by hand instead of waiting for real time: tests call a timer's callback, or
// tick a single task with a chosen clock value, and then look at what the target was told. Targets
// are small objects of classes registered on demand, and their "animate" method writes each call
// into one shared list. The fixture empties that list and makes a new patcher for each test.
struct target {
    object ob;
};

// A list for the whole process, because the method is a plain function with no test object to
// write to.
std::vector<std::pair<long, double>> &calls()
{
    static std::vector<std::pair<long, double>> made;
    return made;
}

void target_animate(target *, void *, long finished, double progress) { calls().emplace_back(finished, progress); }

// Each of the two classes is registered at its first use and found by name afterwards, so tests
// can ask for targets repeatedly. The caller frees the object.
object *make_target(bool animates)
{
    const char *name = animates ? "animtarget" : "stilltarget";
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym(name));
    if (!c) {
        c = class_new(name, nullptr, nullptr, sizeof(target), nullptr, 0);
        if (animates)
            class_addmethod(c, vorl::as_method(target_animate), "animate", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
    }
    return static_cast<object *>(object_alloc(c));
}

// The toolkit is a member, so it is up before SetUp and goes down after TearDown, when the patcher
// has been freed.
class Animators : public vorl::test::PatcherRun {
protected:
    void SetUp() override
    {
        PatcherRun::SetUp();
        calls().clear();
        patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
        ASSERT_NE(patcher, nullptr);
    }
    void TearDown() override
    {
        object_free(patcher);
        PatcherRun::TearDown();
    }
    juce::ScopedJuceInitialiser_GUI gui;
    object *patcher = nullptr;
};

TEST_F(Animators, OnePerPatcherKeptInItsStore)
{
    _jpatcheranimator *x = jpatcheranimator_get(patcher);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(jpatcheranimator_get(patcher), x);
    EXPECT_EQ(x->patcher, patcher);
}

TEST_F(Animators, ATaskOfNoDurationIsCalledOnceFinished)
{
    object *t = make_target(true);
    _jpatcheranimator *x = jpatcheranimator_get(patcher);
    ASSERT_EQ(jpatcheranimator_addtask(x, t, nullptr, 0.0), 0);
    EXPECT_TRUE(x->timer->isTimerRunning());
    // Called directly, so the test depends neither on the timer's interval nor on a running
    // message loop.
    x->timer->timerCallback();
    // No step with "finished" at 0 comes before it: a task without a duration goes straight to its
    // end.
    EXPECT_EQ(calls(), (std::vector<std::pair<long, double>>{{1, 1.0}}));
    EXPECT_EQ(linklist_getsize(x->tasks), 0);
    EXPECT_FALSE(x->timer->isTimerRunning());
    object_free(t);
}

TEST_F(Animators, ATaskStepsThroughItsDurationThenFinishes)
{
    object *t = make_target(true);
    object *still = make_target(false);
    _jpatcheranimator *x = jpatcheranimator_get(patcher);
    // The task starts at 100 and lasts 200, so at 150 its progress is (150 - 100) / 200 = 0.25 and
    // at 300 it has ended. A clock of 99, before the start, ends it as well. The answer -1 marks a
    // task that is over, 0 one that goes on.
    _animationtask task{100.0, zgetfn(t, gensym("animate")), t, nullptr, 200.0};
    const struct {
        double now;
        long answer;
        std::pair<long, double> call;
    } cases[] = {{100.0, 0, {0, 0.0}}, {150.0, 0, {0, 0.25}}, {300.0, -1, {1, 1.0}}, {99.0, -1, {1, 1.0}}};
    for (const auto &c : cases) {
        calls().clear();
        x->now = c.now;
        EXPECT_EQ(jpatcheranimator_tick_task(&task, x), c.answer) << c.now;
        EXPECT_EQ(calls(), (std::vector<std::pair<long, double>>{c.call})) << c.now;
    }
    calls().clear();
    // Its class has no "animate", so the task is over at once and nobody is called, although the
    // clock is within its duration.
    _animationtask silent{100.0, zgetfn(still, gensym("animate")), still, nullptr, 200.0};
    EXPECT_EQ(jpatcheranimator_tick_task(&silent, x), -1);
    EXPECT_TRUE(calls().empty());
    // Pruning goes by the task's target: -1 picks the task for removal, 0 keeps it.
    EXPECT_EQ(jpatcheranimator_prune_animatee(&task, t), -1);
    EXPECT_EQ(jpatcheranimator_prune_animatee(&task, still), 0);
    object_free(still);
    object_free(t);
}

TEST_F(Animators, TheTimerRunsWhileTasksRemain)
{
    object *t = make_target(true);
    _jpatcheranimator *x = jpatcheranimator_get(patcher);
    // This duration is far beyond the test's run, so one tick removes only the task of no duration
    // added after it.
    jpatcheranimator_addtask(x, t, nullptr, 1.0e9);
    jpatcheranimator_addtask(x, t, nullptr, 0.0);
    x->timer->timerCallback();
    EXPECT_EQ(linklist_getsize(x->tasks), 1);
    EXPECT_TRUE(x->timer->isTimerRunning());
    // The list hands over untyped pointers; the lambda converts them, so no function is called
    // through a type that is not its own.
    linklist_prune(x->tasks, [](void *task, void *o) -> long {
        return jpatcheranimator_prune_animatee(static_cast<_animationtask *>(task), static_cast<object *>(o));
    }, t, 0);
    // The list is empty by now, and this tick finds it so and leaves the timer stopped.
    x->timer->timerCallback();
    EXPECT_FALSE(x->timer->isTimerRunning());
    object_free(t);
}

TEST_F(Animators, TheCordAnimatorEndsAtPhaseOne)
{
    _jpatchlineanimator *x = jpatchlineanimator_new();
    ASSERT_NE(x, nullptr);
    x->start = systimer_gettime();
    // With the start just taken and so long a duration, the phase stays close to 0 and the timer
    // has to go on.
    x->duration = 1.0e9;
    x->timer->timerCallback();
    EXPECT_GE(x->phase, 0.0);
    EXPECT_LT(x->phase, 1.0);
    EXPECT_TRUE(x->timer->isTimerRunning());
    // A duration of 0 makes the next tick the last: the phase is exactly 1 and the start goes back
    // to 0.
    x->duration = 0.0;
    x->timer->timerCallback();
    EXPECT_EQ(x->phase, 1.0);
    EXPECT_EQ(x->start, 0.0);
    EXPECT_FALSE(x->timer->isTimerRunning());
    object_free(x);
}

}  // namespace
