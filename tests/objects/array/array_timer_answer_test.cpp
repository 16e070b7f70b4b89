// Answers that come from the timer thread: a clock in overdrive answers each question of an
// "array.filter" and of an "array.sort" on the timer thread, which carries the loop on there while the
// test's thread only waits; run under the thread sanitizer, this shows the exchange shares its state
// between the threads only under its mutex.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "support/objects/box_probe.h"
#include "vorl/clock.h"
#include "vorl/sched.h"
#include "vorl/systhread.h"

namespace {

using vorl::test::BoxProbe;
using namespace std::chrono_literals;

// The box answered, the answer to give, and whether the last answer came on the timer thread.
struct Answering {
    BoxProbe *box;
    long answer;
    std::atomic<int> given{0};
    std::atomic<bool> on_timer{false};
};

void answer_now(Answering *a)
{
    a->on_timer = systhread_istimerthread() != 0;
    a->box->send(a->answer, 1);
    a->given.fetch_add(1);
}

class TimerAnswers : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        g_vorl_preempt = 1;
        systimer_start();
    }
    void TearDown() override
    {
        systimer_stop();
        g_vorl_preempt = 0;
    }

    // Answers once on the timer thread and waits until that answer has been given.
    static bool answer_from_timer(Answering &a)
    {
        const int before = a.given.load();
        vorlclock *c = clock_new(&a, vorl::as_method(answer_now));
        clock_fdelay(c, 1.0);
        bool given = false;
        for (auto end = std::chrono::steady_clock::now() + 10s; !given && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(1ms);
            given = a.given.load() > before;
        }
        clock_free(c);
        return given;
    }
};

TEST_F(TimerAnswers, AFilterGoesOnOnTheTimerThread)
{
    BoxProbe filter("array.filter");
    ASSERT_TRUE(filter);
    filter.send("list 4 5 6");
    filter.heard();
    Answering a{&filter, 1};
    for (int question = 0; question < 3; ++question) {
        a.answer = question % 2;
        ASSERT_TRUE(answer_from_timer(a));
        EXPECT_TRUE(a.on_timer.load());
    }
    EXPECT_EQ(filter.heard(), (std::vector<std::string>{"2: int 1", "1: int 5", "2: int 2", "1: int 6", "0: list 5"}));
}

TEST_F(TimerAnswers, ASortGoesOnOnTheTimerThread)
{
    BoxProbe sort("array.sort");
    ASSERT_TRUE(sort);
    sort.send("list 2 1");
    sort.heard();
    Answering a{&sort, 1};
    ASSERT_TRUE(answer_from_timer(a));
    EXPECT_EQ(sort.heard(), (std::vector<std::string>{"0: list 1 2"}));
}

}  // namespace
