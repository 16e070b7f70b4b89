// qelem.cpp: qelems and the main queue. A qelem is queued at most once however often it is set;
// the lock is never held while a qelem runs, and the wake-up hook is called after it is released. A
// dying object's qelems are taken out of the queue (the deferred calls among them freed after the lock is
// released, since freeing one frees its qelem, which takes the lock). The main thread's queue pass runs at
// most the queue throttle of qelems, each from the head.
#include <atomic>

#include "kernel/sched/qelem.h"
#include "kernel/base/method_cast.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/sched/defer.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/setclock.h"
#include "kernel/sched/sysqelem.h"
#include "kernel/system/threads.h"
#include "vorl/core.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Qelems and the main queue. A qelem is queued at most once however often it is set; the
// lock is never held while a qelem runs, and the wake-up hook is called after it is released.
systhread_mutex g_qelem_critical = nullptr;

namespace vorl::sched {

QueueLock::QueueLock() { lock(); }

QueueLock::~QueueLock()
{
    if (held_)
        unlock();
}

void QueueLock::lock()
{
    systhread_mutex_newlock(&g_qelem_critical, SYSTHREAD_MUTEX_NORMAL);
    held_ = true;
}

void QueueLock::unlock()
{
    systhread_mutex_unlock(std::atomic_ref(g_qelem_critical).load(std::memory_order_acquire));
    held_ = false;
}

QelemQueue g_main_queue;
QelemQueue g_idle_queue;

void QelemQueue::append(qelem *q)
{
    q->queued = 1;
    q->next = nullptr;
    last->next = q;
    last = q;
}

void QelemQueue::push_front(qelem *q)
{
    q->queued = 1;
    q->next = stub.next;
    stub.next = q;
    if (last == &stub)
        last = q;
}

void QelemQueue::place(qelem *q, bool front)
{
    if (front) {
        if (q->queued)
            remove(q);
        push_front(q);
    } else if (!q->queued) {
        append(q);
    }
}

qelem *QelemQueue::unlink_after(qelem *prev)
{
    qelem *q = prev->next;
    prev->next = q->next;
    q->next = nullptr;
    q->queued = 0;
    if (last == q)
        last = prev;
    return q;
}

bool QelemQueue::remove(qelem *q)
{
    for (qelem *prev = &stub; prev->next; prev = prev->next)
        if (prev->next == q) {
            unlink_after(prev);
            return true;
        }
    return false;
}

long QelemQueue::count(long limit) const
{
    long n = 0;
    for (qelem *q = stub.next; q && n < limit; q = q->next)
        ++n;
    return n;
}

bool host_driven() { return (vorl_target_flags_get() & VORL_TARGET_HOSTDRIVEN) != 0; }

}  // namespace vorl::sched

qelem *qelem_new(void *argument, method fn)
{
    static const bool bound = [] {
        gensym("##qelem_setowner##")->thing = reinterpret_cast<void *>(qelem_setowner);
        return true;
    }();
    (void)bound;
    auto *q = static_cast<qelem *>(sysmem_newptrclear(sizeof(qelem)));
    if (!q)
        return nullptr;
    q->argument = argument;
    q->function = fn;
    return q;
}

namespace {

// Queues q at the tail (unless it is queued) or moves it to the head, and asks the main thread for a
// pass when the queue was empty, after the lock is let go.
void queue_on_main(qelem *q, bool front)
{
    if (!q)
        return;
    bool was_empty;
    {
        vorl::sched::QueueLock lock;
        was_empty = !vorl::sched::g_main_queue.first();
        vorl::sched::g_main_queue.place(q, front);
    }
    if (was_empty)
        vorl::sched::trigger_dequeue();
}

}  // namespace

void qelem_set(qelem *q) { queue_on_main(q, false); }

void qelem_front(qelem *q) { queue_on_main(q, true); }

void qelem_unset(qelem *q)
{
    if (!q)
        return;
    vorl::sched::QueueLock lock;
    if (q->queued)
        vorl::sched::g_main_queue.remove(q);
}

void qelem_free(qelem *q)
{
    if (!q)
        return;
    qelem_unset(q);
    sysmem_freeptr(q);
}

// The owner's freeing takes its queued elements out of the queue.
void qelem_setowner(qelem *q, void *owner)
{
    q->owner = owner;
    vorl::obex::mark(owner, MOBEX_OWNS_QELEMS);
}

// Taking a dying object's qelems out of the main queue. The deferred calls among
// them are freed after the qelem lock is released, since freeing one frees its qelem, which takes the
// lock again.
namespace vorl::sched {

void purge_owned_qelems(void *owner)
{
    if (!owner)
        return;
    qelem *calls = nullptr;  // the removed deferred calls' elements, linked through next
    {
        QueueLock lock;
        for (qelem *prev = &g_main_queue.stub; prev->next;) {
            if (prev->next->owner != owner) {
                prev = prev->next;
                continue;
            }
            qelem *q = g_main_queue.unlink_after(prev);
            if (q->function == as_method(defer_exec)) {
                q->next = calls;
                calls = q;
            }
        }
    }
    while (calls) {
        qelem *q = calls;
        calls = q->next;
        q->next = nullptr;
        freeobject(&static_cast<deferred_call *>(q->argument)->ob);
    }
    purge_system_calls(owner);
}

}  // namespace vorl::sched

// The main thread's queue pass, its settings and its wake-up hook. A pass runs at
// most the queue throttle of qelems, each from the head, without holding the lock while one runs, and
// asks for another pass when some are left.
std::atomic<long> g_vorl_serialno{1};
std::atomic<long> s_sched_qthrottle{100};

namespace {

constexpr int64_t queue_event = 3;

std::atomic<void *> s_sched_queuedisabled{nullptr};
// Passes in progress: a qelem that runs a nested event loop runs a pass inside the pass, and the outer
// pass is still in the queue when the nested one ends.
std::atomic<int> s_sched_inqueue{0};
std::atomic<void (*)(void)> s_triggerscheddequeuemethod{nullptr};
std::atomic<long (*)(void)> s_schedshouldstopmethod{nullptr};

}  // namespace

namespace vorl::sched {

InQueue::InQueue() { s_sched_inqueue.fetch_add(1, std::memory_order_relaxed); }

InQueue::~InQueue() { s_sched_inqueue.fetch_sub(1, std::memory_order_relaxed); }

bool run_pass(QelemQueue &queue)
{
    InQueue inside;
    QueueLock lock;
    const long throttle = s_sched_qthrottle.load(std::memory_order_relaxed);
    const long n = throttle > 0 ? queue.count(throttle) : 0;
    for (long i = 0; i < n && queue.first(); ++i) {
        qelem *q = queue.unlink_after(&queue.stub);
        lock.unlock();
        eventcontext *context = eventcontext_begin(queue_event, 0, 0, q->argument);
        q->function(q->argument);
        eventcontext_end_imp(context);
        lock.lock();
    }
    return queue.first() != nullptr;
}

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
    if (vorl::sched::host_driven())
        s_systhread_mainthread.store(systhread_self(), std::memory_order_relaxed);
    if (auto shouldstop = s_schedshouldstopmethod.load(std::memory_order_acquire); shouldstop && shouldstop())
        sched_stop();
    if (vorl::sched::run_pass(vorl::sched::g_main_queue))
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

// A hook hears only of a queue that stops being empty: qelems set while there was none (or before this
// one) are announced to it at once, or they and every qelem set after them would wait for good.
void sched_set_triggerscheddequeuemethod(void (*hook)(void))
{
    s_triggerscheddequeuemethod.store(hook, std::memory_order_release);
    bool waiting;
    {
        vorl::sched::QueueLock lock;
        waiting = vorl::sched::g_main_queue.first() != nullptr;
    }
    if (waiting)
        vorl::sched::trigger_dequeue();
}

void sched_set_schedshouldstopmethod(long (*hook)(void))
{
    s_schedshouldstopmethod.store(hook, std::memory_order_release);
}

long sched_isinqueue(void) { return s_sched_inqueue.load(std::memory_order_relaxed) > 0 && systhread_ismainthread(); }

void sched_init()
{
    gensym("##takeover##")->thing = &g_sched_takeover;
    sysqelem_initclass();
    setclock_initclass();
    gensym("##sched_disablequeue##")->thing = reinterpret_cast<void *>(sched_disablequeue);
}
