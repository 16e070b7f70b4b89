// systimer.cpp: the timer's time and the timer thread. The time is the monotonic clock in
// milliseconds from an origin taken on first use, read from any thread without a lock. The thread runs
// under the real-time policy with a 1 ms period, marked as the timer thread, and sleeps until the next
// clock is due or at most 5000 ms, or until it is stopped.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "kernel/sched/systimer.h"
#include "kernel/system/threads.h"
#include "vorl/systhread.h"

// The timer's time. Every time query reads it, from any thread, without a lock.
double systimer_gettime()
{
    static const double origin = steadyclock_gettime();
    return steadyclock_gettime() - origin;
}

// The timer thread. It runs under the real-time policy with a 1 ms period, marked as the
// timer thread, and sleeps until the next clock is due or at most 5000 ms, or until it is stopped.
namespace {

class Systimer {
public:
    Systimer() : thread_([this] { threadfun(); }) {}

    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    static constexpr auto longest_sleep = std::chrono::milliseconds(5000);

    void threadfun()
    {
        systhread_set_name("timer");
        systhread_setrealtime(1.0, 0.5, 1.0);
        systhread_setspecific(s_systhread_istimerthread, reinterpret_cast<void *>(1));
        std::unique_lock lock(mutex_);
        while (running_)
            wake_.wait_for(lock, longest_sleep);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = true;
    std::thread thread_;  // last: it starts once the members above exist
};

std::unique_ptr<Systimer> s_systimer;

}  // namespace

void systimer_start()
{
    if (!s_systimer)
        s_systimer = std::make_unique<Systimer>();
}

void systimer_stop()
{
    if (s_systimer) {
        s_systimer->stop();
        s_systimer.reset();
    }
}
