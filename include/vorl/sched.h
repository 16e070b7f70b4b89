/* sched.h: schedulers, which turn times in milliseconds into calls, and the main thread's queue pass.
   One global scheduler exists from the kernel's start; further schedulers either share its clock list
   ("chained to global") or keep their own. All times are doubles in milliseconds. */
#ifndef VORL_SCHED_H
#define VORL_SCHED_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct scheduler scheduler;

/* A new scheduler with an empty clock list, or null. Free it with object_free. */
scheduler *scheduler_new(void);
/* Makes s the calling thread's current scheduler; answers the previous one (the global scheduler
   when there was none). */
scheduler *scheduler_set(scheduler *s);
/* The calling thread's current scheduler, else the global scheduler. */
scheduler *scheduler_get(void);
/* The scheduler an object's clocks are set on; the global scheduler for null or an invalid object. */
scheduler *scheduler_fromobject(void *x);
/* Removes from s's clock list every clock of s whose purge owner is owner. */
void scheduler_purgeclocks(scheduler *s, void *owner);

/* Time. scheduler_gettime answers the audio time inside an audio perform routine, else
   scheduler_gettime_nocache: the scheduler's logical time inside scheduler processing, elsewhere that
   time carried forward since its last poll, in steps of more than 2 ms that never go back. */
void scheduler_gettime(scheduler *s, double *time);
void scheduler_gettime_nocache(scheduler *s, double *time);
/* Null s does nothing. */
void scheduler_settime(scheduler *s, double time);
void scheduler_setaudioschedulertime(scheduler *s, double time);
/* Marks s as run by a plug-in interface: its own time is then its logical time for every caller. */
void scheduler_is_run_by_pluginterface(scheduler *s);

/* The main thread's queue: one pass runs the queued qelems in order, at most the queue throttle of
   them, and asks for another pass when some are left. */
void sched_dequeue(void);
/* Stores the old throttle in *old (when given), sets n unless it is -1; answers the old value. */
long sched_setqueuethrottle(long n, long *old);
/* While the value is non-null the queue passes run nothing; answers the previous value. */
void *sched_disablequeue(void *value);
/* The hook that asks the main thread for a queue pass. */
void sched_set_triggerscheddequeuemethod(void (*hook)(void));
/* 1 on the main thread during a queue pass, else 0. */
long sched_isinqueue(void);
/* 1 when the calling thread is inside scheduler processing (a poll or a run), else 0. */
long sched_isinpoll(void);

VORL_END_C

#endif
