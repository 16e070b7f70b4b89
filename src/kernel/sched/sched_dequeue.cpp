// sched_dequeue.cpp: the main thread's queue pass, its settings and its wake-up hook. A pass runs at
// most the queue throttle of qelems, each from the head, without holding the lock while one runs, and
// asks for another pass when some are left.
#include <atomic>

#include "kernel/sched/eventcontext.h"
#include "kernel/sched/qelem.h"
#include "kernel/sched/sched_init.h"
#include "kernel/system/threads.h"
#include "vorl/core.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

std::atomic<long> g_vorl_serialno{1};
std::atomic<long> s_sched_qthrottle{100};

namespace {

constexpr int64_t queue_event = 3;

std::atomic<void *> s_sched_queuedisabled{nullptr};
std::atomic<bool> s_sched_inqueue{false};
std::atomic<void (*)(void)> s_triggerscheddequeuemethod{nullptr};

long queued_count(long limit)
{
    long n = 0;
    for (qelem *q = g_sched_qstub.next; q && n < limit; q = q->next)
        ++n;
    return n;
}

// Runs one qelem inside an event context that names its argument.
void run(qelem *q)
{
    eventcontext *context = eventcontext_begin(queue_event, 0, 0, q->argument);
    q->function(q->argument);
    if (context)
        eventcontext_end_imp(context);
}

}  // namespace

namespace vorl::sched {

void trigger_dequeue()
{
    if (auto hook = s_triggerscheddequeuemethod.load(std::memory_order_acquire))
        hook();
}

}  // namespace vorl::sched

void sched_dequeue(void)
{
    if (s_sched_queuedisabled.load(std::memory_order_relaxed)) {
        vorl::sched::trigger_dequeue();
        return;
    }
    g_vorl_serialno.fetch_add(1, std::memory_order_relaxed);
    if (vorl_target_flags_get() & VORL_TARGET_HOSTDRIVEN)
        s_systhread_mainthread.store(systhread_self(), std::memory_order_relaxed);
    s_sched_inqueue.store(true, std::memory_order_relaxed);
    vorl::sched::QueueLock lock;
    const long throttle = s_sched_qthrottle.load(std::memory_order_relaxed);
    const long n = throttle > 0 ? queued_count(throttle) : 0;
    for (long i = 0; i < n && g_sched_qstub.next; ++i) {
        qelem *q = vorl::sched::unlink_after(&g_sched_qstub);
        lock.unlock();
        run(q);
        lock.lock();
    }
    const bool left = g_sched_qstub.next != nullptr;
    lock.unlock();
    s_sched_inqueue.store(false, std::memory_order_relaxed);
    if (left)
        vorl::sched::trigger_dequeue();
}

long sched_setqueuethrottle(long n, long *old)
{
    const long previous = n == -1 ? s_sched_qthrottle.load(std::memory_order_relaxed)
                                  : s_sched_qthrottle.exchange(n, std::memory_order_relaxed);
    if (old)
        *old = previous;
    return previous;
}

void *sched_disablequeue(void *value) { return s_sched_queuedisabled.exchange(value, std::memory_order_relaxed); }

void sched_set_triggerscheddequeuemethod(void (*hook)(void))
{
    s_triggerscheddequeuemethod.store(hook, std::memory_order_release);
}

long sched_isinqueue(void) { return s_sched_inqueue.load(std::memory_order_relaxed) && systhread_ismainthread(); }

void sched_init() { gensym("sched_disablequeue")->thing = reinterpret_cast<void *>(sched_disablequeue); }
