/* sched.h: schedulers, which turn times in milliseconds into calls, and the main thread's queue pass.
   One global scheduler exists from the kernel's start; further schedulers either share its clock list
   ("chained to global") or keep their own. All times are doubles in milliseconds.
   Implemented by the kernel layer. */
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
/* The hook that asks the main thread for a queue pass; called at once when qelems already wait. */
void sched_set_triggerscheddequeuemethod(void (*hook)(void));
/* 1 on the main thread during a queue pass, else 0. */
long sched_isinqueue(void);
/* 1 when the calling thread is inside scheduler processing (a poll or a run), else 0. */
long sched_isinpoll(void);
/* 1 when the calling thread carries the timer mark (it polls or runs a scheduler), else 0. */
long isr(void);

/* Chains s to the global scheduler's clock list (flag 1) or gives it its own (0); its clocks move. */
void scheduler_chaintoglobal(scheduler *s, long flag);
/* Adds delta to s's time and to the times of every clock of s; the order stays. */
void scheduler_shift(scheduler *s, double delta);
/* Runs s's own clocks whose time is not later than until. Flag bit 0: do not mark the calling thread
   as a timer thread; bit 1: take no locks. 0, or the platform's error when the poll mutex is busy. */
long scheduler_run(scheduler *s, double until);
long scheduler_run_flags(scheduler *s, long flags, double until);
/* Inside scheduler processing in overdrive with takeover, on a timer thread: *offset = s's time minus
   its audio time and 1; otherwise *offset = 0 and 0. */
long scheduler_getaudiooffset(scheduler *s, double *offset);

/* Settings: each stores the old value in *old (when given), sets the new one unless it is -1, and
   answers the old one. Defaults: poll throttle 40 passes, slop 25 ms. */
long sched_setpollthrottle(long n, long *old);
double sched_setslop(double slop, double *old);

/* Stops the scheduler: clocks are dropped at every poll until sched_restart. */
void sched_stop(void);
void sched_restart(void);

/* Hooks the application installs at start-up: ask the main thread to poll (it then calls
   sched_poll(1)), and answer whether the user asks the scheduler to stop. */
void sched_set_triggerschedpollmethod(void (*hook)(void));
void sched_set_schedshouldstopmethod(long (*hook)(void));
/* One poll of the global scheduler at the timer's time now; flag 1 from the main thread's poll
   handler, 0 from a timer thread. */
long sched_poll(long flag);

/* The timer's time in milliseconds (0 at its first use); systimer_settime moves its origin. */
double systimer_gettime(void);
void systimer_settime(double time);

/* The record through which the audio engine drives the scheduler's time, bound to "##takeover##". */
typedef struct sched_takeover {
    void (*takeaction)(void);
    void (*settakeover)(long flag);
    double audiotime;
    double samplerate;
    int8_t *overdrive;
    int64_t vectorsize;
} sched_takeover;

/* Hands time-keeping to the audio engine (non-zero) or back to the timer thread (0). */
void sched_set_takeover(long flag);

VORL_END_C

#endif
