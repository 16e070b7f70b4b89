// clock_list.cpp: setting and unsetting clocks in their scheduler's time-ordered list, and purging the
// clocks of an owner. Every change happens under the effective scheduler's list mutex.
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"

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
    vorlclock **link = &lock.target()->clocks;
    while (*link && (*link)->due <= due)
        link = &(*link)->next;
    c->next = *link;
    *link = c;
    c->list = &lock.target()->clocks;
    c->logical = ms;
    c->due = due;
}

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

void clock_fdelay(vorlclock *c, double delay)
{
    if (c->sched)
        clock_insert2(c, delay_base(c->sched) + delay, 0.0);
}

void clock_unset(vorlclock *c)
{
    if (!c->sched)
        return;
    vorl::sched::ListLock lock(c->sched);
    if (c->list)
        vorl::sched::drop_clocks(c->list, [c](const vorlclock *other) { return other == c; });
}

void scheduler_purgeclocks(scheduler *s, void *owner)
{
    if (!s)
        return;
    // Scheduled calls, which own their clocks, are freed with them once they exist.
    vorl::sched::ListLock lock(s);
    vorl::sched::drop_clocks(&lock.target()->clocks,
                             [s, owner](const vorlclock *c) { return c->purge_owner == owner && c->sched == s; });
}
