// schedule.cpp: calls made at or after a time through a private clock on the target's scheduler
// (the schedule family), and the schedule queue, through which any thread hands values to one function
// that a clock calls.
#include <atomic>
#include <cstring>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "vorl/class.h"
#include "vorl/lockfreequeue.h"
#include "vorl/qelem.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

// A call at a time: the message with its own copy of the atoms and the clock that makes it. A plain
// record; the clock's purge owner is the target, so freeing the target drops the call with its clock.
struct scheduled_call {
    void *target;
    symbol *selector;
    method function;  // called as function(target, selector, count, atoms)
    int16_t count;
    atom *atoms;
    vorlclock *clock;
};

namespace {

void schedule_free(scheduled_call *call)
{
    if (call->clock)
        clock_free(call->clock);
    sysmem_freeptr(call->atoms);
    delete call;
}

bool target_alive(const scheduled_call *call)
{
    return !call->target || vorl::object_isvalid(static_cast<object *>(call->target));
}

void schedule_exec(scheduled_call *call)
{
    if (call->function && target_alive(call))
        call->function(call->target, call->selector, static_cast<long>(call->count), call->atoms);
    schedule_free(call);
}

void schedule_execdefer(scheduled_call *call)
{
    if (call->function && target_alive(call)) {
        if (systhread_ismainthread())
            call->function(call->target, call->selector, static_cast<long>(call->count), call->atoms);
        else
            defer_low(call->target, call->function, call->selector, call->count, call->atoms);
    }
    schedule_free(call);
}

// Makes the call and its clock on the target's scheduler; null when memory ran out.
scheduled_call *schedule_setup(void *target, method fn, symbol *selector, short count, atom *atoms,
                               void (*exec)(scheduled_call *))
{
    auto *call = new (std::nothrow) scheduled_call{target, selector, fn, 0, nullptr, nullptr};
    if (!call)
        return nullptr;
    if (atoms && count > 0) {
        call->atoms = static_cast<atom *>(sysmem_newptr(count * sizeof(atom)));
        if (!call->atoms) {
            schedule_free(call);
            return nullptr;
        }
        std::memcpy(call->atoms, atoms, count * sizeof(atom));
        call->count = count;
    }
    call->clock = clock_new_withscheduler(call, vorl::as_method(exec), scheduler_fromobject(target));
    if (!call->clock) {
        schedule_free(call);
        return nullptr;
    }
    if (vorl::object_isvalid(static_cast<object *>(target)))
        clock_setowner(call->clock, target);
    return call;
}

bool is_scheduled_call(const vorlclock *c)
{
    return c->function == vorl::as_method(schedule_exec) ||
           c->function == vorl::as_method(schedule_execdefer);
}

// Delays from an absolute time: never before now.
double delay_until(double time)
{
    double now = 0.0;
    clock_getftime(&now);
    return time - now > 0.0 ? time - now : 0.0;
}

void *schedule_after(void *target, method fn, double delay, symbol *selector, short count, atom *atoms,
                     void (*exec)(scheduled_call *))
{
    scheduled_call *call = schedule_setup(target, fn, selector, count, atoms, exec);
    if (call)
        clock_fdelay(call->clock, delay);
    return call;
}

}  // namespace

void *schedule(void *target, method fn, long time, symbol *selector, short count, atom *atoms)
{
    return schedule_after(target, fn, delay_until(static_cast<double>(time)), selector, count, atoms, schedule_exec);
}

void *schedulef(void *target, method fn, double time, symbol *selector, short count, atom *atoms)
{
    return schedule_after(target, fn, delay_until(time), selector, count, atoms, schedule_exec);
}

void *schedule_delay(void *target, method fn, long delay, symbol *selector, short count, atom *atoms)
{
    return schedule_after(target, fn, delay < 0 ? 0.0 : static_cast<double>(delay), selector, count, atoms,
                          schedule_exec);
}

void *schedule_fdelay(void *target, method fn, double delay, symbol *selector, short count, atom *atoms)
{
    return schedule_after(target, fn, delay, selector, count, atoms, schedule_exec);
}

void *schedule_defer(void *target, method fn, long delay, symbol *selector, short count, atom *atoms)
{
    return schedule_after(target, fn, delay < 0 ? 0.0 : static_cast<double>(delay), selector, count, atoms,
                          schedule_execdefer);
}

void *schedule_fdefer(void *target, method fn, double delay, symbol *selector, short count, atom *atoms)
{
    return schedule_after(target, fn, delay, selector, count, atoms, schedule_execdefer);
}

void scheduler_purgeclocks(scheduler *s, void *owner)
{
    if (!s)
        return;
    // The scheduled calls among the purged clocks are freed with them, after the list is let go.
    std::vector<scheduled_call *> calls;
    {
        vorl::sched::ListLock lock(s);
        vorl::sched::drop_clocks(&lock.target()->clocks, [s, owner, &calls](vorlclock *c) {
            if (c->purge_owner != owner || c->sched != s)
                return false;
            if (is_scheduled_call(c))
                calls.push_back(static_cast<scheduled_call *>(c->argument));
            return true;
        });
    }
    for (scheduled_call *call : calls)
        schedule_free(call);
}

// The schedule queue: values pushed by any thread wait in a 32-slot lock-free ring until its clock hands
// them to the function, 32 at most per firing. The ring takes one producer at a time; producers take
// turns through a flag held only for the push, so the consumer, the clock, never waits.
struct schedule_queue_record {
    object ob;
    void *target;
    vorlclock *clock;
    lockfreequeue *queue;
    void (*function)(void *target, int64_t value);
    std::atomic_flag producing;
};

namespace {

constexpr long queue_slots = 32;

void schedule_queue_handout(schedule_queue_record *q)
{
    int64_t value = 0;
    for (long n = 0; n < queue_slots && lockfreequeue_pop(q->queue, &value) == LOCKFREEQUEUE_DONE; ++n)
        q->function(q->target, value);
}

void schedule_queue_free(schedule_queue_record *q)
{
    if (q->clock)
        clock_free(q->clock);
    if (q->queue) {
        schedule_queue_handout(q);
        lockfreequeue_free(q->queue);
    }
}

vorlclass *schedule_queue_class()
{
    static vorlclass *const c = class_new("schedule_queue", nullptr, vorl::as_method(schedule_queue_free),
                                          sizeof(schedule_queue_record), nullptr, AT_DIRECT, 0);
    return c;
}

}  // namespace

schedule_queue_record *schedule_queue_new(void *target, void (*fn)(void *target, int64_t value))
{
    auto *q = static_cast<schedule_queue_record *>(object_alloc(schedule_queue_class()));
    if (!q)
        return nullptr;
    q->target = target;
    q->function = fn;
    q->producing.clear();
    q->clock = clock_new_withscheduler(q, vorl::as_method(schedule_queue_handout), scheduler_fromobject(target));
    q->queue = lockfreequeue_new(queue_slots, sizeof(int64_t));
    if (!q->clock || !q->queue) {
        freeobject(&q->ob);
        return nullptr;
    }
    return q;
}

int32_t schedule_queue(schedule_queue_record *q, int64_t value)
{
    long result;
    while (q->producing.test_and_set(std::memory_order_acquire))
        ;
    do
        result = lockfreequeue_push(q->queue, &value);
    while (result == LOCKFREEQUEUE_BUSY);
    q->producing.clear(std::memory_order_release);
    if (result != LOCKFREEQUEUE_DONE)
        return -1;
    clock_fdelay(q->clock, 0.0);
    return 0;
}
