// scheduler_time.cpp: what time it is for a scheduler. Inside scheduler processing the answer is the
// logical time the poll or run set; elsewhere it is that time carried forward by the timer since the
// last poll, handed out in steps of more than 2 ms so that callers never see it go back.
#include <atomic>

#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "vorl/core.h"

namespace {

constexpr double handout_step = 2.0;

std::atomic_ref<double> field(double &value) { return std::atomic_ref<double>(value); }

double load(double &value) { return field(value).load(std::memory_order_relaxed); }

}  // namespace

long sched_isinpoll(void)
{
    if (vorl::sched::all_on_main_thread())
        return systhread_ismainthread() && s_sched_inpoll.load(std::memory_order_relaxed);
    return systhread_istimerthread();
}

void scheduler_gettime_nocache(scheduler *s, double *time)
{
    if (!s) {
        *time = load(g_global_scheduler->time);
        return;
    }
    scheduler *e = vorl::sched::effective(s);
    if ((vorl_target_flags_get() & VORL_TARGET_HOSTED) || sched_isinpoll() ||
        std::atomic_ref(s->run_by_pluginterface).load(std::memory_order_relaxed)) {
        double zero = 0.0;
        field(s->time).compare_exchange_strong(zero, load(g_global_scheduler->time), std::memory_order_relaxed);
        *time = load(e->time);
        return;
    }
    const double t = systimer_gettime() - load(e->pollstart) + load(e->time);
    double last = load(s->lasttime);
    while (t > last + handout_step) {
        if (field(s->lasttime).compare_exchange_weak(last, t, std::memory_order_relaxed)) {
            last = t;
            break;
        }
    }
    *time = last;
}

bool vorl::sched::all_on_main_thread()
{
    return !overdrive() && s_scheduler_count.load(std::memory_order_relaxed) - 1 ==
                               s_schedulers_chained_to_global.load(std::memory_order_relaxed);
}

double vorl::sched::caller_time(scheduler *s, double scheduler::*in_audio)
{
    if (systhread_inaudioperform())
        return load(effective(s)->*in_audio);
    double now = 0.0;
    scheduler_gettime_nocache(s, &now);
    return now;
}

void scheduler_gettime(scheduler *s, double *time)
{
    if (systhread_inaudioperform()) {
        *time = load(vorl::sched::effective(s ? s : g_global_scheduler)->audiotime);
        return;
    }
    scheduler_gettime_nocache(s, time);
}

void scheduler_settime(scheduler *s, double time)
{
    if (s)
        field(s->time).store(time, std::memory_order_relaxed);
}

void scheduler_setaudioschedulertime(scheduler *s, double time)
{
    if (s)
        field(vorl::sched::effective(s)->audiotime).store(time, std::memory_order_relaxed);
}

void scheduler_is_run_by_pluginterface(scheduler *s)
{
    if (s)
        std::atomic_ref(s->run_by_pluginterface).store(1, std::memory_order_relaxed);
}
