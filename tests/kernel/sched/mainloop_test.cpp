// The headless main loop: with the timer thread running, clocks set from another thread fire on the
// main thread, and qelems, deferred calls and system qelems set there run in the loop's turns.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "kernel/base/method_cast.h"
#include "kernel/sched/mainloop.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "sched_fixture.h"
#include "vorl/clock.h"
#include "vorl/qelem.h"
#include "vorl/sysqelem.h"
#include "vorl/systhread.h"

namespace {

using vorl::test::SchedTest;
using namespace std::chrono_literals;

std::atomic<int> g_on_main{0};
std::atomic<int> g_elsewhere{0};

void note_thread(void *)
{
    if (systhread_ismainthread())
        g_on_main.fetch_add(1);
    else
        g_elsewhere.fetch_add(1);
}

void note_sys(void *argument, sysqelem *) { note_thread(argument); }

class MainLoopTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        sched_restart();
        g_on_main = 0;
        g_elsewhere = 0;
        vorl::sched::mainloop_install();
        // Other tests poll at times of their own ahead of the timer: bring the timer up to them.
        systimer_settime(vorl::test::time_ahead(0.0));
        sched_poll(1);  // the logical time and the poll's start now on the timer's time
        while (vorl::sched::mainloop_turn(std::chrono::microseconds(0))) {
        }
        systimer_start();
    }
    void TearDown() override
    {
        systimer_stop();
        sched_set_triggerschedpollmethod(nullptr);
        sysqelem_set_triggersysqelemdequeuemethod(nullptr);
        sched_set_triggerscheddequeuemethod(vorl::test::count_wakeup);
        SchedTest::TearDown();
    }

    // Turns until the expected number of calls ran on the main thread (generously bounded).
    static bool turn_until(int expected)
    {
        for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
            vorl::sched::mainloop_turn(5ms);
            if (g_on_main.load() >= expected)
                return true;
        }
        return false;
    }
};

TEST_F(MainLoopTest, WorkFromOtherThreadsRunsInTheMainThreadsTurns)
{
    vorlclock *c = clock_new(nullptr, vorl::as_method(note_thread));
    qelem *q = qelem_new(nullptr, vorl::as_method(note_thread));
    sysqelem *sq = sysqelem_new(nullptr, note_sys, 0, 0);
    std::thread([&] {
        clock_fdelay(c, 2.0);
        qelem_set(q);
        sysqelem_set(sq);
    }).join();
    EXPECT_TRUE(turn_until(3));
    EXPECT_EQ(g_on_main.load(), 3);
    EXPECT_EQ(g_elsewhere.load(), 0);
    clock_free(c);
    qelem_free(q);
    object_free(sq);
}

TEST_F(MainLoopTest, ATurnWithNothingAskedRunsNothing)
{
    vorl::sched::mainloop_wake();
    EXPECT_FALSE(vorl::sched::mainloop_turn(1ms));
    EXPECT_FALSE(vorl::sched::mainloop_turn(1ms));
}

}  // namespace
