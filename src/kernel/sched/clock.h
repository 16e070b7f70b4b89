// clock.h (kernel): the clock record and the clock-list operations that the scheduler shares.
#pragma once

#include <atomic>

#include "vorl/clock.h"
#include "vorl/qelem.h"

struct vorlclock {
    object ob;
    vorlclock *next;     // link in the scheduler's list
    void *argument;      // passed to the function (the owner)
    method function;
    vorlclock **list;    // the head of the list it sits in; null while not set
    double due;          // the sort key: requested time plus offset
    double logical;      // the requested time
    scheduler *sched;    // where the clock is set
    void *purge_owner;   // the object whose freeing removes this clock
    qelem *mainthread;   // when present, firing sets it and the function runs on the main thread
};

// Sets the clock to fire at ms + offset with logical time ms, after every clock due at the same time
// or earlier; due times of 3.2e10 ms or more leave the clock as it was.
void clock_insert2(vorlclock *c, double ms, double offset);
// The class's free function: unsets the clock.
void clock_dofree(vorlclock *c);
// Sets the purge owner (bound to the symbol "##clock_setowner##").
void clock_setowner(vorlclock *c, void *owner);
// Whether the clock sits in a list, read without the lock.
bool clock_isset_nolock(vorlclock *c);
// A non-zero flag hands the clock's calls to the main thread through a qelem; zero frees that qelem.
void clock_set_mainthread(vorlclock *c, long flag);
// The main-thread qelem's function: calls the clock's function with its argument.
void clock_doexecute(vorlclock *c);

namespace vorl::sched {

// Takes out of the list at *head, whose mutex the caller holds, every clock for which drop(clock) is
// true, marking each not set.
template <class Predicate>
void drop_clocks(vorlclock **head, Predicate drop)
{
    for (vorlclock **link = head; *link;) {
        vorlclock *c = *link;
        if (drop(c)) {
            *link = c->next;
            c->next = nullptr;
            std::atomic_ref(c->list).store(nullptr, std::memory_order_relaxed);
            if (c->mainthread)
                qelem_unset(c->mainthread);
        } else {
            link = &c->next;
        }
    }
}

}  // namespace vorl::sched
