// timer_thread_clocks.h: for the life of the object, clocks run on the timer thread and queued calls in
// the toolkit's loop, as in the application.
#pragma once

#include <juce_events/juce_events.h>

#include <cstdint>

#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "vorl/sched.h"

namespace vorl::test {

class TimerThreadClocks {
public:
    TimerThreadClocks() : preempt(g_vorl_preempt), startedTimer(!systimer_running())
    {
        g_vorl_preempt = 1;
        sched_set_triggerscheddequeuemethod([] { juce::MessageManager::callAsync([] { sched_dequeue(); }); });
        systimer_start();
    }
    ~TimerThreadClocks()
    {
        sched_set_triggerscheddequeuemethod(nullptr);
        if (startedTimer)
            systimer_stop();
        g_vorl_preempt = preempt;
    }
    TimerThreadClocks(const TimerThreadClocks &) = delete;
    TimerThreadClocks &operator=(const TimerThreadClocks &) = delete;

private:
    int8_t preempt;
    bool startedTimer;
};

}  // namespace vorl::test
