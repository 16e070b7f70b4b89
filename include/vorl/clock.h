/* clock.h: clocks. A clock calls one function with one argument (usually its owner) when its
   scheduler's time reaches the time it is set to. Clocks may be set and unset from any thread.
   Implemented by the kernel layer. */
#ifndef VORL_CLOCK_H
#define VORL_CLOCK_H

#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/sched.h"

VORL_BEGIN_C

typedef struct vorlclock vorlclock;

/* A clock on the owner's scheduler that calls fn(owner); freeing a valid owner object removes it. */
vorlclock *clock_new(void *owner, method fn);
vorlclock *clock_new_withscheduler(void *owner, method fn, scheduler *s);
/* Unsets and frees the clock. */
void clock_free(vorlclock *c);
/* Sets the clock at a logical time; a clock already set moves. Times of 3.2e10 ms or more leave the
   clock as it was. */
void clock_set(vorlclock *c, long time);
/* Sets the clock that long after its scheduler's time now. clock_delay counts a negative delay as 0
   and answers 0 (a clock without scheduler is left alone and the delay answered). */
long clock_delay(vorlclock *c, long delay);
void clock_fdelay(vorlclock *c, double delay);
void clock_unset(vorlclock *c);
/* Sets the clock at a logical time (double); clock_fset2 fires it offset ms later while its logical
   time stays ms. clock_fdelay2 likewise counts from now. */
void clock_fset(vorlclock *c, double time);
void clock_fset2(vorlclock *c, double time, double offset);
void clock_fdelay2(vorlclock *c, double delay, double offset);

/* The current time of the calling thread's scheduler (of the object's for object_getftime): the audio
   time inside an audio perform routine (not for clock_getftime_nocache), else
   scheduler_gettime_nocache. */
void clock_getftime(double *time);
double clock_returntime(void);
void clock_getftime_nocache(double *time);
void object_getftime(void *obj, double *time);

/* Calls fn(target, selector, count, a copy of the atoms) through a private clock on the target's
   scheduler: schedule and schedulef at an absolute time (fired at the next poll when it has passed),
   the others a delay after now. schedule_defer and schedule_fdefer make the call on the main thread.
   Freeing the target first drops the call. Null when memory ran out. */
void *schedule(void *target, method fn, long time, symbol *selector, short count, atom *atoms);
void *schedulef(void *target, method fn, double time, symbol *selector, short count, atom *atoms);
void *schedule_delay(void *target, method fn, long delay, symbol *selector, short count, atom *atoms);
void *schedule_fdelay(void *target, method fn, double delay, symbol *selector, short count, atom *atoms);
void *schedule_defer(void *target, method fn, long delay, symbol *selector, short count, atom *atoms);
void *schedule_fdefer(void *target, method fn, double delay, symbol *selector, short count, atom *atoms);

/* A schedule queue hands values added from any thread to fn(target, value) from a clock, in the order
   they were added, at most 32 per firing. schedule_queue answers -1 while its 32 slots are full, else
   0. Free it with object_free; values still queued are handed on first. */
typedef struct schedule_queue_record schedule_queue_record;
schedule_queue_record *schedule_queue_new(void *target, void (*fn)(void *target, int64_t value));
int32_t schedule_queue(schedule_queue_record *q, int64_t value);

VORL_END_C

#endif
