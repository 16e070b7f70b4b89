// poll.cpp: running due clocks. The poll of the global scheduler fires the clocks of the shared list
// that are due (and takes one MIDI packet per pass), at most the poll throttle of passes at a time;
// a run fires the clocks of a scheduler's own list up to a time. Both hold the scheduler's poll mutex
// throughout and take its list mutex only to read and unlink the first clock, never while one fires.
//
// Lock order, everywhere in the scheduler: the poll mutex (the global critical region), then the list
// mutex, then the main-queue mutex or the object registry's mutex (freeing a box unregisters it under
// the list mutex), and last the timer's inner condition mutex. Nothing takes an earlier one while
// holding a later one, and no clock, qelem or system qelem function runs under a list or queue mutex.
#include <atomic>

#include "kernel/sched/clock.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/midipacket.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "kernel/system/threads.h"
#include "logging/vorllog.h"
#include "vorl/eventcontext.h"
#include "vorl/qelem.h"

namespace {

constexpr int64_t clock_event = 4;
// MIDI packets stamped longer ago than this are taken as arriving now.
constexpr double stale_midi = 1000.0;

std::atomic<long> s_pollthrottle{40};
std::atomic<double> s_slop{25.0};
std::atomic<void (*)(void)> s_triggerschedpoll{nullptr};

std::atomic_ref<double> field(double &value) { return std::atomic_ref<double>(value); }

void mark_timer_thread()
{
    if (!systhread_ismainthread())
        systhread_setspecific(s_systhread_istimerthread, reinterpret_cast<void *>(1));
}

// Takes the first clock of the list out when its due time has come (the list mutex held).
vorlclock *take_first(vorlclock **head)
{
    vorlclock *c = *head;
    *head = c->next;
    c->next = nullptr;
    std::atomic_ref(c->list).store(nullptr, std::memory_order_relaxed);
    return c;
}

// One MIDI packet, when the MIDI system has one for this pass; answers whether it had.
bool take_midi_packet(scheduler *g, double now)
{
    vorl::sched::MidiPacket packet;
    if (!interface_sysmidi_takepacket(packet))
        return false;
    const double stamp = packet.time < now - stale_midi ? now : packet.time;
    sched_midipacket_scheduler_impl(packet.port, packet.bytes(), packet.length, g, 1, stamp);
    field(g->time).store(now, std::memory_order_relaxed);
    return true;
}

}  // namespace

double vorl::sched::effective_slop()
{
    const double slop = s_slop.load(std::memory_order_relaxed);
    if (!s_sched_takeover_on.load(std::memory_order_relaxed) || !overdrive())
        return slop;
    const double samplerate = field(g_sched_takeover.samplerate).load(std::memory_order_relaxed);
    const auto vector = std::atomic_ref(g_sched_takeover.vectorsize).load(std::memory_order_relaxed);
    const double vector_ms = samplerate > 0 ? static_cast<double>(vector) * 1000.0 / samplerate : 0.0;
    return vector_ms > slop ? vector_ms : slop;
}

void vorl::sched::fire(vorlclock *c)
{
    if (c->mainthread) {
        qelem_set(c->mainthread);
        return;
    }
    eventcontext *context = eventcontext_begin(clock_event, 0, 0, c->argument);
    c->function(c->argument);
    eventcontext_end_imp(context);
}

void vorl::sched::empty_list(vorlclock **head)
{
    drop_clocks(head, [](const vorlclock *) { return true; });
}

long sched_poll(long flag) { return sched_takepoll(flag, systimer_gettime()); }

long sched_takepoll(long flag, double now)
{
    scheduler *g = g_global_scheduler;
    const double slop = vorl::sched::effective_slop();
    long budget = s_pollthrottle.load(std::memory_order_relaxed);
    const bool midi = interface_sysmidi_usingdriver() != 0;
    if (vorl::sched::stopped()) {
        vorl::sched::ListLock lock(g);
        vorl::sched::empty_list(&g->clocks);
        return 0;
    }
    if (!flag)
        mark_timer_thread();
    if (systhread_mutex_trylock(g->pollmutex))
        return 0;  // another poll, or a critical region, holds it: the next wake-up polls again
    field(g->pollstart).store(systimer_gettime(), std::memory_order_relaxed);
    s_sched_inpoll.store(true, std::memory_order_relaxed);
    bool throttled = false;
    for (;;) {
        if (budget <= 0) {
            throttled = true;
            break;
        }
        --budget;
        field(g->time).store(now, std::memory_order_relaxed);
        const bool had_midi = midi && take_midi_packet(g, now);
        systhread_mutex_lock(g->listmutex);
        if (!g->clocks || g->clocks->due > now) {
            systhread_mutex_unlock(g->listmutex);
            if (!had_midi)
                break;
            continue;
        }
        vorlclock *c = take_first(&g->clocks);
        field(g->time).store(now - c->due < slop ? c->logical : now, std::memory_order_relaxed);
        systhread_mutex_unlock(g->listmutex);
        vorl::sched::fire(c);
    }
    field(g->time).store(now, std::memory_order_relaxed);
    s_sched_inpoll.store(false, std::memory_order_relaxed);
    if (flag) {
        vorl::sched::ListLock lock(g);
        if (g->clocks)
            systimer_signal();
    }
    systhread_mutex_unlock(g->pollmutex);
    if (throttled)
        vorllogger_log(nullptr, VORLLOG_DEBUG, "global scheduler throttled!");
    return 0;
}

long scheduler_run(scheduler *s, double until) { return scheduler_run_flags(s, 0, until); }

long scheduler_run_flags(scheduler *s, long flags, double until)
{
    const bool no_mark = flags & 1;
    const bool no_locks = flags & 2;
    const double slop = vorl::sched::effective_slop();
    long budget = s_pollthrottle.load(std::memory_order_relaxed);
    field(s->pollstart).store(systimer_gettime(), std::memory_order_relaxed);
    if (vorl::sched::stopped()) {
        if (no_locks) {
            vorl::sched::empty_list(&s->clocks);
        } else {
            systhread_mutex_lock(s->listmutex);
            vorl::sched::empty_list(&s->clocks);
            systhread_mutex_unlock(s->listmutex);
        }
        return 0;
    }
    if (!no_mark)
        mark_timer_thread();
    systhread_mutex poll = s->pollmutex ? s->pollmutex : g_global_scheduler->pollmutex;
    if (!no_locks)
        if (const long err = systhread_mutex_trylock(poll))
            return err;
    scheduler *previous = scheduler_set(s);
    auto lock = [&] {
        if (!no_locks)
            systhread_mutex_lock(s->listmutex);
    };
    auto unlock = [&] {
        if (!no_locks)
            systhread_mutex_unlock(s->listmutex);
    };
    lock();
    while (budget > 0 && s->clocks && s->clocks->logical <= until) {
        --budget;
        vorlclock *c = take_first(&s->clocks);
        const double current = field(s->time).load(std::memory_order_relaxed);
        field(s->time).store(current - c->due < slop ? c->logical : until, std::memory_order_relaxed);
        unlock();
        vorl::sched::fire(c);
        lock();
    }
    unlock();
    field(s->time).store(until, std::memory_order_relaxed);
    if (!no_locks)
        systhread_mutex_unlock(poll);
    scheduler_set(previous == g_global_scheduler ? nullptr : previous);
    return 0;
}

long sched_setpollthrottle(long n, long *old)
{
    const long previous = n == -1 ? s_pollthrottle.load(std::memory_order_relaxed)
                                  : s_pollthrottle.exchange(n, std::memory_order_relaxed);
    if (old)
        *old = previous;
    return previous;
}

double sched_setslop(double slop, double *old)
{
    const double previous = slop == -1.0 ? s_slop.load(std::memory_order_relaxed)
                                         : s_slop.exchange(slop, std::memory_order_relaxed);
    if (old)
        *old = previous;
    return previous;
}

void sched_set_triggerschedpollmethod(void (*hook)(void)) { s_triggerschedpoll.store(hook, std::memory_order_release); }

void sched_triggerschedpoll()
{
    if (auto hook = s_triggerschedpoll.load(std::memory_order_acquire))
        hook();
}

long isr(void) { return systhread_istimerthread(); }
