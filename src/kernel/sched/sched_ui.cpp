// sched_ui.cpp: what the scheduler tells the user interface and asks of it: the application losing and
// regaining focus (sent as 0 and 1 out of the outlet an object stores in the slot bound to
// "##suspend##"), and the user's Command-period request to stop the scheduler.
#include "kernel/sched/sched_ui.h"

#include <atomic>

#include "logging/vorllog.h"
#include "platform/keys.h"
#include "vorl/outlet.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

// The process-wide slot: an object that wants the notifications stores its outlet here.
outlet *s_suspend_outlet = nullptr;
std::atomic<bool> s_app_suspended{false};
std::atomic<int> s_cmdperiod_ignored{0};

void notify(long value)
{
    if (outlet *out = std::atomic_ref(s_suspend_outlet).load(std::memory_order_acquire))
        outlet_int(out, value);
}

void sched_notifysuspend(void *, symbol *, long, atom *) { notify(0); }

void sched_notifyresume(void *, symbol *, long, atom *) { notify(1); }

method as_deferred(void (*fn)(void *, symbol *, long, atom *))
{
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(fn));
}

}  // namespace

void sched_ui_init()
{
    gensym("##suspend##")->thing = &s_suspend_outlet;
    sched_set_schedshouldstopmethod(sched_shouldstop);
}

void sched_notifyappsuspended(void)
{
    vorllogger_log(nullptr, VORLLOG_DEBUG, "sched_notifyappsuspended");
    s_app_suspended.store(true, std::memory_order_relaxed);
    defer_low(nullptr, as_deferred(sched_notifysuspend), nullptr, 0, nullptr);
}

void sched_notifyappresumed(void)
{
    vorllogger_log(nullptr, VORLLOG_DEBUG, "sched_notifyappresumed");
    s_app_suspended.store(false, std::memory_order_relaxed);
    defer_low(nullptr, as_deferred(sched_notifyresume), nullptr, 0, nullptr);
}

void sched_ignorecmdperiod(long ignore) { s_cmdperiod_ignored.fetch_add(ignore ? 1 : -1, std::memory_order_relaxed); }

// The preference "disableschedstop" belongs to the preferences, which do not exist yet: it reads as off.
long sched_shouldstop(void)
{
    return !s_app_suspended.load(std::memory_order_relaxed) &&
           s_cmdperiod_ignored.load(std::memory_order_relaxed) <= 0 && vorl::platform::cmdperiod_down();
}
