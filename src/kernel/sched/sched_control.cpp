// sched_control.cpp: stopping and resuming the scheduler, closing it at shut-down, handing time-keeping
// to the audio engine and back (takeover and overdrive), and the diagnostics the global object posts.
#include <atomic>
#include <utility>
#include <vector>

#include "kernel/interface/interface_vorlcore.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/qelem.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "vorl/attribute.h"
#include "vorl/itm.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// Time comes either from the system timer or, during takeover with overdrive on, from the
// audiotime field of this shared record. sched_set_takeover and sched_preempt move the clock
// between the two, and each handover that enters audio time stops the timer before copying its
// time, so that time carries on from one reading. Stopping and closing are separate flags that
// other scheduler code reads through stopped() and closing(). The dump functions copy what they
// need under a lock and post it afterwards.
sched_takeover g_sched_takeover{systimer_takeaction, sched_set_takeover, 0.0, 44100.0, &g_vorl_preempt, 0};
std::atomic<bool> s_sched_takeover_on{false};

namespace {

std::atomic<int32_t> s_sched_stopped{0};
std::atomic<bool> s_sched_closing{false};

// The field is a plain double in a record reached from outside, so reads and writes go through
// atomic_ref to avoid tearing.
double audio_time() { return std::atomic_ref(g_sched_takeover.audiotime).load(std::memory_order_relaxed); }

void set_audio_time(double t) { std::atomic_ref(g_sched_takeover.audiotime).store(t, std::memory_order_relaxed); }

// The clients of the global transport (time objects among them) hear when the scheduler stops and
// restarts.
void notify_global_transport(const char *message)
{
    if (itm *t = itm_getglobal())
        object_notify(t, gensym(message), nullptr);
}

}  // namespace

bool vorl::sched::stopped() { return s_sched_stopped.load(std::memory_order_relaxed) != 0; }

bool vorl::sched::closing() { return s_sched_closing.load(std::memory_order_relaxed); }

void sched_stop(void)
{
    // Only the call that takes the count from 0 to 1 goes on; a second stop makes it 2 and
    // returns. Stops do not nest, since one sched_restart stores 0 whatever the count.
    if (s_sched_stopped.fetch_add(1, std::memory_order_relaxed) + 1 != 1)
        return;
    s_sched_stopped.store(1, std::memory_order_relaxed);
    if (g_global_scheduler) {
        vorl::sched::ListLock lock(g_global_scheduler);
        // sched_restart puts no clocks back, so whatever was pending here must be scheduled anew.
        vorl::sched::empty_list(&g_global_scheduler->clocks);
    }
    vorlcore_ouchstring("Choose Resume to restart the scheduler.");
    notify_global_transport("schedsuspended");
}

void sched_restart(void)
{
    s_sched_stopped.store(0, std::memory_order_relaxed);
    notify_global_transport("schedresumed");
}

void sched_close()
{
    // Set before the audio is turned off, so that a takeover ending from here on does not start
    // the timer again.
    s_sched_closing.store(true, std::memory_order_relaxed);
    if (void *dsp = gensym("dsp")->thing)
        object_attr_setlong(dsp, gensym("attr_dspstate"), 0);
    systimer_stop();
    interface_sysmidi_stop();
}

void sched_set_takeover(long flag)
{
    const bool on = s_sched_takeover_on.load(std::memory_order_relaxed);
    if (flag && !on) {
        if (vorl::sched::overdrive())
            systimer_stop();
        set_audio_time(systimer_gettime());
        s_sched_takeover_on.store(true, std::memory_order_relaxed);
    } else if (!flag && on) {
        if (vorl::sched::overdrive()) {
            // The timer must take over the audio time before it starts, or it would resume from
            // the time at which it was stopped.
            systimer_settime(audio_time());
            if (!vorl::sched::closing())
                systimer_start();
        }
        s_sched_takeover_on.store(false, std::memory_order_relaxed);
    }
}

void sched_preempt(long old_overdrive, long new_overdrive)
{
    // Without takeover there is no audio time to hand over.
    if (!s_sched_takeover_on.load(std::memory_order_relaxed))
        return;
    if (old_overdrive && !new_overdrive) {
        systimer_settime(audio_time());
        systimer_start();
    } else if (!old_overdrive && new_overdrive) {
        systimer_stop();
        set_audio_time(systimer_gettime());
    }
}

long scheduler_getaudiooffset(scheduler *s, double *offset)
{
    *offset = 0.0;
    if (!vorl::sched::overdrive() || !s_sched_takeover_on.load(std::memory_order_relaxed) || !isr())
        return 0;
    // With a current time of 105.5 and an audio time of 100.0 the offset is 5.5.
    double now = 0.0;
    scheduler_gettime_nocache(s, &now);
    *offset = now - std::atomic_ref(s->audiotime).load(std::memory_order_relaxed);
    return 1;
}

// The lines are gathered under the lock and posted after it, since posting may queue work itself.
void sched_takedump()
{
    scheduler *g = g_global_scheduler;
    post("time %.4f", std::atomic_ref(g->time).load(std::memory_order_relaxed));
    std::vector<std::pair<double, double>> times;
    {
        vorl::sched::ListLock lock(g);
        for (vorlclock *c = g->clocks; c; c = c->next)
            times.emplace_back(c->due, c->logical);
    }
    long n = 1;
    for (const auto &[due, logical] : times)
        post("%3ld: t %8.2f %8.2f", n++, due, logical);
}

void sched_printqueue()
{
    // The pointers are only printed as numbers, never followed, because a qelem may be freed once
    // the lock is released.
    std::vector<qelem *> queued;
    {
        vorl::sched::QueueLock lock;
        for (qelem *q = vorl::sched::g_main_queue.first(); q; q = q->next)
            queued.push_back(q);
    }
    long n = 0;
    for (qelem *q : queued)
        post("%ld: %lx", n++, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(q)));
}
