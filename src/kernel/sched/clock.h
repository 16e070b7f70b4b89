// clock.h (kernel): the clock record and the clock-list operations that the scheduler shares.
#pragma once

#include "vorl/clock.h"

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
};

// Sets the clock to fire at ms + offset with logical time ms, after every clock due at the same time
// or earlier; due times of 3.2e10 ms or more leave the clock as it was.
void clock_insert2(vorlclock *c, double ms, double offset);
// The class's free function: unsets the clock.
void clock_dofree(vorlclock *c);
// Sets the purge owner (bound to the symbol "clock_setowner").
void clock_setowner(vorlclock *c, void *owner);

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
            c->list = nullptr;
        } else {
            link = &c->next;
        }
    }
}

}  // namespace vorl::sched
