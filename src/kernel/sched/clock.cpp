// clock.cpp: clock objects: their class, making them for an owner on a scheduler, freeing them,
// and setting and unsetting them in their scheduler's time-ordered list, and purging the clocks of an
// owner. Every change of a list happens under the effective scheduler's list mutex.
#include "kernel/sched/clock.h"
#include "kernel/base/method_cast.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/base/object_valid.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "vorl/eventcontext.h"
#include "vorl/class.h"
#include "vorl/symbol.h"

// Clock objects: their class, making them for an owner on a scheduler, and freeing them.
namespace {

vorlclass *clock_class()
{
    static vorlclass *const c = [] {
        gensym("##clock_setowner##")->thing = reinterpret_cast<void *>(clock_setowner);
        return class_new("clock", nullptr, vorl::as_method(clock_dofree), sizeof(vorlclock), nullptr,
                         AT_DIRECT, 0);
    }();
    return c;
}

}  // namespace

vorlclock *clock_new(void *owner, method fn) { return clock_new_withscheduler(owner, fn, scheduler_fromobject(owner)); }

vorlclock *clock_new_withscheduler(void *owner, method fn, scheduler *s)
{
    auto *c = static_cast<vorlclock *>(object_alloc(clock_class()));
    if (!c)
        return nullptr;
    c->argument = owner;
    c->function = fn;
    c->sched = s;
    if (vorl::object_isvalid(static_cast<object *>(owner)))
        clock_setowner(c, owner);
    return c;
}

void clock_free(vorlclock *c) { freeobject(&c->ob); }

void clock_dofree(vorlclock *c)
{
    clock_unset(c);
    clock_set_mainthread(c, 0);
}

bool clock_isset_nolock(vorlclock *c) { return std::atomic_ref(c->list).load(std::memory_order_relaxed) != nullptr; }

void clock_set_mainthread(vorlclock *c, long flag)
{
    if (flag && !c->mainthread) {
        c->mainthread = qelem_new(c, vorl::as_method(clock_doexecute));
    } else if (!flag && c->mainthread) {
        qelem_free(c->mainthread);
        c->mainthread = nullptr;
    }
}

void clock_doexecute(vorlclock *c)
{
    eventcontext *context = eventcontext_get();
    if (context && context->object == c)
        context->object = c->argument;
    c->function(c->argument);
}

// The owner's freeing purges the clock.
void clock_setowner(vorlclock *c, void *owner)
{
    c->purge_owner = owner;
    vorl::obex::mark(owner, MOBEX_OWNS_CLOCKS);
}

// Setting and unsetting clocks in their scheduler's time-ordered list, and purging the
// clocks of an owner. Every change happens under the effective scheduler's list mutex.
namespace {

// Times from here on are beyond any real schedule; setting a clock there changes nothing.
constexpr double time_limit = 3.2e10;

// The time a delay counts from: the audio time inside an audio perform routine, else the scheduler's.
double delay_base(scheduler *s) { return vorl::sched::caller_time(s, &scheduler::audiotime); }

}  // namespace

void clock_insert2(vorlclock *c, double ms, double offset)
{
    const double due = ms + offset;
    if (due >= time_limit || !c->sched)
        return;
    vorl::sched::ListLock lock(c->sched);
    if (c->list)
        vorl::sched::drop_clocks(c->list, [c](const vorlclock *other) { return other == c; });
    vorlclock **head = &lock.target()->clocks;
    const double first_before = *head ? (*head)->due : 0.0;
    vorlclock **link = head;
    while (*link && (*link)->due <= due)
        link = &(*link)->next;
    c->next = *link;
    *link = c;
    std::atomic_ref(c->list).store(head, std::memory_order_relaxed);
    c->logical = ms;
    c->due = due;
    // The timer thread sleeps until the first clock of the global list is due: a new first time wakes
    // it to sleep again until then. The signal takes only the timer's own inner mutex, after this one.
    if (lock.target() == g_global_scheduler && (*head)->due != first_before)
        systimer_signal();
}

void clock_fset(vorlclock *c, double time) { clock_insert2(c, time, 0.0); }

void clock_fset2(vorlclock *c, double time, double offset) { clock_insert2(c, time, offset); }

void clock_set(vorlclock *c, long time) { clock_insert2(c, static_cast<double>(time), 0.0); }

long clock_delay(vorlclock *c, long delay)
{
    if (delay < 0)
        delay = 0;
    if (!c->sched)
        return delay;
    clock_insert2(c, delay_base(c->sched) + static_cast<double>(delay), 0.0);
    return 0;
}

void clock_fdelay(vorlclock *c, double delay) { clock_fdelay2(c, delay, 0.0); }

void clock_fdelay2(vorlclock *c, double delay, double offset)
{
    if (c->sched)
        clock_insert2(c, delay_base(c->sched) + delay, offset);
}

// The current time of the calling thread's scheduler, or of an object's; 0 before the kernel's start
// has made the global scheduler (the start-up's first posts ask it).
double clock_returntime(void)
{
    scheduler *s = scheduler_get();
    return s ? delay_base(s) : 0.0;
}

void clock_getftime(double *time) { *time = clock_returntime(); }

void clock_getftime_nocache(double *time) { scheduler_gettime_nocache(scheduler_get(), time); }

void object_getftime(void *obj, double *time) { *time = delay_base(scheduler_fromobject(obj)); }

void clock_unset(vorlclock *c)
{
    // A clock that is not set needs no lock: records unset their clocks at every value they take. An
    // unset racing another thread's set of the same clock comes out as if it had come first.
    if (!c->sched || !clock_isset_nolock(c))
        return;
    vorl::sched::ListLock lock(c->sched);
    if (c->list)
        vorl::sched::drop_clocks(c->list, [c](const vorlclock *other) { return other == c; });
}
