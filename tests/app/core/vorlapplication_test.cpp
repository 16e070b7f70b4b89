// The object "vorlapplication": its handlers' periods follow the global object's "eventinterval" and
// "refreshrate", its nested loops end one at a time, and the application's moves to the background
// and back are each told once.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/support/application_global.h"
#include "app/core/background_watch.h"
#include "app/core/main_thread_handlers.h"
#include "app/core/vorl_object.h"
#include "app/core/vorlapplication.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "support/logging/log_capture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

object *global_object()
{
    static object *const x = [] {
        obex_init();
        return vorl::test::application_global();
    }();
    return x;
}

class VorlApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        global_object();
        sched_set_triggerscheddequeuemethod(vorlapplication_triggerscheddequeue);
        vorlapplication_init();
        app_ = vorlapplication_get();
        ASSERT_NE(app_, nullptr);
    }
    void TearDown() override
    {
        vorlapplication_free();
        sched_set_triggerscheddequeuemethod(nullptr);
        object_attr_setlong(global_object(), gensym("eventinterval"), 2);
        object_attr_setfloat(global_object(), gensym("refreshrate"), 30);
    }

    juce::ScopedJuceInitialiser_GUI gui_;
    t_vorlapplication *app_ = nullptr;
};

TEST_F(VorlApplicationTest, ItIsBoundToItsNameAndTheHooksFindItUntilItIsFreed)
{
    EXPECT_EQ(gensym("vorlapplication")->thing, &app_->ob);
    vorlapplication_free();
    EXPECT_EQ(vorlapplication_get(), nullptr);
    EXPECT_EQ(gensym("vorlapplication")->thing, nullptr);
    vorlapplication_triggerscheddequeue();  // no object: nothing happens
    vorlapplication_triggersysqelemdequeue();
    vorlapplication_triggerschedpoll();
}

TEST_F(VorlApplicationTest, ThePeriodsFollowTheGlobalObjectsAttributes)
{
    EXPECT_DOUBLE_EQ(app_->queue->period(), 2.0);
    EXPECT_DOUBLE_EQ(app_->poll->period(), 2.0);
    EXPECT_NEAR(app_->sysqueue->period(), 33.333, 0.001);
    struct Case {
        const char *attribute;
        double value;
        double queue_and_poll;
        double sysqueue;
    } cases[] = {{"eventinterval", 0, 0, 33.333},    {"eventinterval", 5, 5, 33.333},
                 {"refreshrate", 60, 5, 16.667},     {"refreshrate", 0.5, 5, 33.333},
                 {"refreshrate", 1, 5, 1000},        {"refreshrate", -1, 5, 33.333},
                 {"eventinterval", 2147483647, 1000, 33.333}, {"eventinterval", 2, 2, 33.333},
                 {"refreshrate", 1, 2, 1000}};
    for (const Case &c : cases) {
        if (std::string(c.attribute) == "eventinterval")
            object_attr_setlong(global_object(), gensym(c.attribute), static_cast<long>(c.value));
        else
            object_attr_setfloat(global_object(), gensym(c.attribute), c.value);
        EXPECT_DOUBLE_EQ(app_->queue->period(), c.queue_and_poll) << c.attribute << " " << c.value;
        EXPECT_DOUBLE_EQ(app_->poll->period(), c.queue_and_poll) << c.attribute << " " << c.value;
        EXPECT_NEAR(app_->sysqueue->period(), c.sysqueue, 0.001) << c.attribute << " " << c.value;
    }
}

// The global object's messages reach the handlers as the attributes do.
TEST_F(VorlApplicationTest, TheRefreshRateAndEventIntervalMessagesSetThePeriods)
{
    atom a;
    atom_setfloat(&a, 60);
    typedmess(global_object(), gensym("refreshrate"), 1, &a);
    EXPECT_NEAR(app_->sysqueue->period(), 16.667, 0.001);
    atom_setlong(&a, -5);
    typedmess(global_object(), gensym("seteventinterval"), 1, &a);
    EXPECT_DOUBLE_EQ(app_->queue->period(), 0.0);
    // However long an interval is asked for, the queue (and the quit a signal asks for) waits a second
    // at most.
    atom_setlong(&a, 2147483647);
    typedmess(global_object(), gensym("seteventinterval"), 1, &a);
    EXPECT_DOUBLE_EQ(app_->queue->period(), 1000.0);
    EXPECT_DOUBLE_EQ(app_->poll->period(), 1000.0);
}

// "quit" 1 inside a nested loop ends that loop only: the application itself goes on. The loops are
// started and ended from the toolkit's own asynchronous calls, as the debugger's are from user events.
TEST_F(VorlApplicationTest, AQuitInsideANestedLoopEndsThatLoopOnly)
{
    std::vector<std::string> events;
    vorlapplication_quit(app_, 0);  // no loop runs: nothing happens, nothing is kept for a later loop
    t_vorlapplication *x = app_;
    juce::MessageManager::callAsync([x, &events] {
        events.push_back("inner starts");
        juce::MessageManager::callAsync([x, &events] {
            events.push_back("inner quit");
            vorlapplication_quit(x, 1);
        });
        vorlapplication_run(x);
        events.push_back("inner ended");
        juce::MessageManager::callAsync([x, &events] {
            events.push_back("outer quit");
            vorlapplication_quit(x, 1);
        });
    });
    vorlapplication_run(app_);
    EXPECT_EQ(events, (std::vector<std::string>{"inner starts", "inner quit", "inner ended", "outer quit"}));
    EXPECT_EQ(app_->depth, 0);
    EXPECT_FALSE(juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}

std::vector<std::string> *s_events = nullptr;

// A queue element that runs a nested loop (as the debugger's trace loop does) does not keep the queue
// from the loop: an element set from the main thread and a call deferred from another thread both run
// inside it, the second ending it.
TEST_F(VorlApplicationTest, ANestedLoopStartedByAQueueElementServesTheQueue)
{
    struct Run {
        t_vorlapplication *app;
        std::vector<std::string> events;
        qelem *inside = nullptr;
    } run{app_, {}};
    run.inside = qelem_new(&run, vorl::as_method(+[](Run *r) { r->events.push_back("element inside"); }));
    qelem *outer = qelem_new(&run, vorl::as_method(+[](Run *r) {
        r->events.push_back("outer element");
        qelem_set(r->inside);
        // A deferred call needs a live object as its target: the application object.
        s_events = &r->events;
        std::thread([r] {
            defer(&r->app->ob, vorl::as_method(+[](t_vorlapplication *app, symbol *, long, atom *) {
                      s_events->push_back("deferred call");
                      vorlapplication_quit(app, 1);
                  }),
                  nullptr, 0, nullptr);
        }).join();
        vorlapplication_run(r->app);
        r->events.push_back("nested loop ended");
    }));
    // Should the queue starve, the nested loop is ended after a while so that the test fails, not hangs.
    struct Watchdog : juce::Timer {
        void timerCallback() override
        {
            stopTimer();
            if (t_vorlapplication *x = vorlapplication_get())
                vorlapplication_quit(x, 1);
        }
    } watchdog;
    watchdog.startTimer(5000);
    qelem_set(outer);
    auto *messages = juce::MessageManager::getInstance();
    for (int slices = 0; run.events.size() < 4 && slices < 1000; ++slices)
        messages->runDispatchLoopUntil(10);
    watchdog.stopTimer();
    EXPECT_EQ(run.events,
              (std::vector<std::string>{"outer element", "element inside", "deferred call", "nested loop ended"}));
    EXPECT_EQ(app_->depth, 0);
    qelem_free(outer);
    qelem_free(run.inside);
}

TEST(BackgroundWatch, EachMoveToTheBackgroundAndBackIsToldOnce)
{
    struct Case {
        std::vector<bool> foreground;
        long suspended;
        long resumed;
    } cases[] = {{{true, true}, 0, 0},
                 {{false, false}, 1, 0},
                 {{false, false, true, true}, 1, 1},
                 {{false, true, false, true}, 2, 2}};
    juce::ScopedJuceInitialiser_GUI gui;  // hiding the temporary windows asks the desktop, when there is one
    for (const Case &c : cases) {
        vorl::app::BackgroundWatch watch;
        vorl::test::LogCapture log;
        for (const bool foreground : c.foreground)
            watch.update(foreground);
        const std::vector<std::string> lines = log.texts();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "sched_notifyappsuspended"), c.suspended);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "sched_notifyappresumed"), c.resumed);
    }
}

}  // namespace
