// sched_fixture.h: what the scheduler tests share: a started object machinery (with the global
// scheduler), a counting wake-up hook for the main queue, owner objects, and a queue left empty.
#pragma once

#include <gtest/gtest.h>

#include <atomic>

#include "kernel/core/init.h"
#include "kernel/sched/scheduler.h"
#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/sched.h"

namespace vorl::test {

inline std::atomic<int> g_dequeue_wakeups{0};

inline void count_wakeup() { g_dequeue_wakeups.fetch_add(1); }

// Runs queue passes until the queue is empty.
inline void drain_main_queue()
{
    for (int wakeups = -1; wakeups != g_dequeue_wakeups.load();) {
        wakeups = g_dequeue_wakeups.load();
        sched_dequeue();
    }
}

// A time ms past the global scheduler's time as callers outside a poll see it. That time never goes
// back within the process, so tests that poll at explicit times start from here.
inline double time_ahead(double ms)
{
    double now = 0.0;
    scheduler_gettime_nocache(g_global_scheduler, &now);
    return now + ms;
}

class SchedTest : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        sched_set_triggerscheddequeuemethod(count_wakeup);
        drain_main_queue();
        g_dequeue_wakeups = 0;
    }
    void TearDown() override
    {
        sched_disablequeue(nullptr);
        sched_setqueuethrottle(100, nullptr);
        drain_main_queue();
        sched_set_triggerscheddequeuemethod(nullptr);
    }

    // A plain object to own clocks and queued calls.
    static object *new_owner()
    {
        static vorlclass *const c = class_new("schedtestowner", nullptr, nullptr, sizeof(object), nullptr, 0);
        return static_cast<object *>(object_alloc(c));
    }
};

}  // namespace vorl::test
