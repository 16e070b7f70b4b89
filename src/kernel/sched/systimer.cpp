// systimer.cpp: the timer's time and the timer thread. The time is the monotonic clock in
// milliseconds from a movable origin, read from any thread without a lock. The thread runs under the
// real-time policy, marked as the timer thread; it sleeps until 0.1 ms before the first clock of the
// global list is due (or at most 5000 ms), spins the rest, and then wakes the main thread to poll, or
// polls itself in overdrive. It holds the global list mutex except while it waits, spins or polls.
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>

#include "kernel/sched/clock.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "kernel/system/threads.h"
#include "logging/vorllog.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

// The origin in monotonic milliseconds, taken at the first use of the timer's time.
std::atomic<double> &origin()
{
    static std::atomic<double> value{steadyclock_gettime()};
    return value;
}

std::atomic<bool> s_early_wake{true};

constexpr double empty_list_wait = 5000.0;
constexpr double early = 0.1;

// Locks and unlocks the global scheduler's list mutex, so that the condition variable releases it
// while the thread waits.
class SysthreadMutexAdapter {
public:
    explicit SysthreadMutexAdapter(systhread_mutex mutex) : mutex_(mutex) {}
    void lock() { systhread_mutex_lock(mutex_); }
    void unlock() { systhread_mutex_unlock(mutex_); }

private:
    systhread_mutex mutex_;
};

class Systimer {
public:
    Systimer() : list_(g_global_scheduler->listmutex), thread_([this] { threadfun(); }) {}

    void stop()
    {
        list_.lock();
        running_.store(false, std::memory_order_relaxed);
        list_.unlock();
        wake_.notify_all();
        thread_.join();
    }

    // Makes the thread compute its deadline again. The condition variable's inner mutex orders this
    // with the thread's wait, so that a signal between its reading of the list and its sleep is not lost.
    void signal() { wake_.notify_one(); }

private:
    using steady = std::chrono::steady_clock;

    void wait_for_ms(double ms)
    {
        const auto micros = static_cast<long long>(ms * 1000.0 + 0.5);
        wake_.wait_until(list_, steady::now() + std::chrono::microseconds(micros));
    }

    // The policy the thread runs under, read back from the system rather than taken as asked.
    static void log_policy()
    {
        int policy = 0;
        sched_param param{};
        pthread_getschedparam(pthread_self(), &policy, &param);
        if (policy == SCHED_FIFO || policy == SCHED_RR)
            vorllogger_log(nullptr, VORLLOG_INFO, "timer thread: %s at priority %d",
                           policy == SCHED_FIFO ? "SCHED_FIFO" : "SCHED_RR", param.sched_priority);
        else
            vorllogger_log(nullptr, VORLLOG_INFO, "timer thread: real-time policy refused, normal priority");
    }

    void threadfun()
    {
        systhread_set_name("timer");
        systhread_setrealtime(1.0, 0.5, 1.0);
        log_policy();
        systhread_setspecific(s_systhread_istimerthread, reinterpret_cast<void *>(1));
        scheduler *g = g_global_scheduler;
        list_.lock();
        while (running_.load(std::memory_order_relaxed)) {
            const bool pending = interface_sysmidi_haspacket() != 0;
            const double now = systimer_gettime();
            const double due = g->clocks ? g->clocks->due : now + empty_list_wait;
            const double lead = s_early_wake.load(std::memory_order_relaxed) ? early : 0.0;
            if (!pending && due - now > lead) {
                wait_for_ms(due - now - lead);
                continue;
            }
            if (!pending) {
                list_.unlock();
                while (systimer_gettime() < due)
                    ;  // the last tenth of a millisecond is spun, not slept, for accuracy
                list_.lock();
            }
            if (vorl::sched::overdrive()) {
                list_.unlock();
                sched_poll(0);
                list_.lock();
            } else {
                sched_triggerschedpoll();
                wait_for_ms(1.0);
            }
        }
        list_.unlock();
    }

    SysthreadMutexAdapter list_;
    std::condition_variable_any wake_;
    std::atomic<bool> running_{true};
    std::thread thread_;  // last: it starts once the members above exist
};

// Made and destroyed on the thread that starts and stops the kernel; read by signalling threads.
std::atomic<Systimer *> s_systimer{nullptr};

void notifystartiovector()
{
    const double audio = std::atomic_ref(g_sched_takeover.audiotime).load(std::memory_order_relaxed);
    const double drift = systimer_gettime() - audio;
    if (drift > 1.0 || drift < -1.0)
        systimer_settime(audio);
}

}  // namespace

double systimer_gettime(void)
{
    const double from = origin().load(std::memory_order_relaxed);  // first: the first use takes it
    return steadyclock_gettime() - from;
}

void systimer_settime(double time) { origin().store(steadyclock_gettime() - time, std::memory_order_relaxed); }

void systimer_start()
{
    if (s_systimer.load(std::memory_order_acquire) || !g_global_scheduler)
        return;
    gensym("##systimer_notifystartiovector##")->thing = reinterpret_cast<void *>(notifystartiovector);
    s_systimer.store(new Systimer, std::memory_order_release);  // a thread that cannot start ends the process
}

void systimer_stop()
{
    if (Systimer *timer = s_systimer.exchange(nullptr, std::memory_order_acq_rel)) {
        timer->stop();
        delete timer;
    }
}

void systimer_signal()
{
    if (Systimer *timer = s_systimer.load(std::memory_order_acquire))
        timer->signal();
}

bool systimer_running() { return s_systimer.load(std::memory_order_acquire) != nullptr; }

void systimer_setearlywake(bool on) { s_early_wake.store(on, std::memory_order_relaxed); }

void systimer_takeaction()
{
    if (!vorl::sched::overdrive())
        return;
    const double audio = std::atomic_ref(g_sched_takeover.audiotime).load(std::memory_order_relaxed);
    const double drift = systimer_gettime() - audio;
    if (drift > 100.0 || drift < -100.0)
        systimer_settime(audio);
    sched_takepoll(0, audio);
}
