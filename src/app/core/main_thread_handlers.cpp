// main_thread_handlers.cpp: the handlers' arming and running. Each run is an event context of the
// toolkit's message kind, closed also when the work throws.
#include "app/core/main_thread_handlers.h"

#include <algorithm>
#include <cmath>

#include "graphics/devices/globalmouse.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/sched/scheduler.h"
#include "views/fontpanel/fontpanel.h"
#include "views/glue/ui_event_scope.h"
#include "vorl/menu.h"
#include "vorl/sched.h"
#include "vorl/sysqelem.h"
#include "vorl/systhread.h"

namespace vorl::app {

MainThreadEventHandler::~MainThreadEventHandler() { stopTimer(); }

void MainThreadEventHandler::setPeriod(double period)
{
    const juce::ScopedLock hold(lock_);
    period_ = period;
}

double MainThreadEventHandler::period() const
{
    const juce::ScopedLock hold(lock_);
    return period_;
}

double MainThreadEventHandler::remaining_wait() const
{
    const double elapsed = std::max(0.0, steadyclock_gettime() - last_end_);
    return std::max(0.0, period_ - elapsed);
}

void MainThreadEventHandler::schedule()
{
    const double wait = remaining_wait();
    scheduled_ = true;
    // Rounded up: a timer cut short would run the handler before its period is over.
    if (wait > 1.0)
        startTimer(static_cast<int>(std::ceil(wait)));
    else
        postMessage(new juce::Message());
}

void MainThreadEventHandler::triggerEvent()
{
    const juce::ScopedLock hold(lock_);
    if (triggered_)
        return;
    triggered_ = true;
    if (!scheduled_ && !running_)
        schedule();
}

bool MainThreadEventHandler::suspendRun()
{
    const juce::ScopedLock hold(lock_);
    if (!running_)
        return false;
    running_ = false;
    if (triggered_ && !scheduled_)
        schedule();
    return true;
}

// Any run the nested loop made has ended by now; the suspended one goes on, and wake-ups during the
// rest of it are kept for its end as usual.
void MainThreadEventHandler::resumeRun(bool was_running)
{
    if (!was_running)
        return;
    const juce::ScopedLock hold(lock_);
    running_ = true;
}

// The toolkit counts a new timer's interval from its timer thread's last wake-up, so a timer may come
// early; it then waits out the rest of the period.
void MainThreadEventHandler::timerCallback()
{
    {
        const juce::ScopedLock hold(lock_);
        if (const double wait = remaining_wait(); wait > 0) {
            startTimer(std::max(1, static_cast<int>(std::ceil(wait))));
            return;
        }
    }
    stopTimer();
    invoke();
}

void MainThreadEventHandler::handleMessage(const juce::Message &) { invoke(); }

void MainThreadEventHandler::invoke()
{
    const vorl::views::UiEventScope context(vorl::views::UiEventKind::async);
    {
        const juce::ScopedLock hold(lock_);
        running_ = true;
        triggered_ = false;
        scheduled_ = false;
    }
    // Whatever the work does, the handler ends its run and a wake-up that came meanwhile is kept.
    struct EndRun {
        MainThreadEventHandler &handler;
        ~EndRun()
        {
            const juce::ScopedLock hold(handler.lock_);
            handler.last_end_ = steadyclock_gettime();
            handler.running_ = false;
            if (handler.triggered_ && !handler.scheduled_)
                handler.schedule();
        }
    } end_run{*this};
    handleEvent();
}

void QueueHandler::handleEvent()
{
    // The menus read at start-up become the application's bar once the loop runs; without a display
    // there is no window to show a bar.
    static const bool bar_set = [] {
        if (vorl::graphics::window_system_present())
            jmenu_startup();
        fontpanel_refresh();
        return true;
    }();
    (void)bar_set;
    sched_dequeue();
}

void SysqueueHandler::handleEvent() { sysqelem_dequeue(); }

void SchedPollHandler::handleEvent()
{
    if (!g_vorl_preempt && !msg_debug_intraceloop())
        sched_poll(1);
}

}  // namespace vorl::app
