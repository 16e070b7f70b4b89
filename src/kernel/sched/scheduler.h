// scheduler.h (kernel): the scheduler record and the process-wide scheduler state that the rest of the
// kernel reads: the global scheduler, the counts, overdrive and the in-poll mark.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "vorl/object.h"
#include "vorl/sched.h"
#include "vorl/systhread.h"

struct vorlclock;

struct scheduler {
    object ob;
    object *owner;          // the object that owns a private scheduler; its free frees the scheduler
    vorlclock *clocks;      // the time-ordered clock list
    double time;            // logical time, set by polls and runs
    double audiotime;       // the time of clocks set from inside an audio perform routine
    double pollstart;       // timer time at which the last poll or run began
    double lasttime;        // the time last handed to callers outside scheduler processing
    systhread_mutex listmutex;  // guards the clock list; recursive, so a free function run while the
                                // freeing holds it may set or unset clocks of the same scheduler
    systhread_mutex pollmutex;  // recursive, held for the whole of a poll or run; the global
                                // scheduler's is the global critical region. Taken before listmutex.
    int64_t chained;        // non-zero: the clocks sit in the global scheduler's list
    int8_t run_by_pluginterface;
};

// Made by the kernel's start; its own effective scheduler (its chained flag is 1).
extern scheduler *g_global_scheduler;

// Schedulers made and not freed (the global one included), and those chained to the global one (the
// global one not included).
extern std::atomic<long> s_scheduler_count;
extern std::atomic<long> s_schedulers_chained_to_global;

// The overdrive flag (a byte that the audio engine reads through a pointer) and the mark the poll of
// the global scheduler sets while it runs.
extern int8_t g_vorl_preempt;
extern std::atomic<bool> s_sched_inpoll;

// The record the audio engine drives time through (bound to "##takeover##" by sched_init) and whether
// it does so now.
extern sched_takeover g_sched_takeover;
extern std::atomic<bool> s_sched_takeover_on;

// One poll of the global scheduler at time now: flag 1 from the main thread's poll handler, 0 from a
// timer thread. Answers 0.
long sched_takepoll(long flag, double now);
// Asks the main thread to poll through the installed hook.
void sched_triggerschedpoll();
// Shut-down: sets closing, turns audio off, stops the timer thread.
void sched_close();
// The overdrive preference's call before it changes overdrive (only while takeover is on).
void sched_preempt(long old_overdrive, long new_overdrive);
// Diagnostics of the global object: the global clock list and the main queue, posted.
void sched_takedump();
void sched_printqueue();

// Makes and registers the class "scheduler" in "nobox" on its first call.
void scheduler_initclass();
// The effective scheduler's poll mutex.
systhread_mutex scheduler_get_timer_critical(scheduler *s);
// The class's free function.
void scheduler_free(scheduler *s);

namespace vorl::sched {

// Makes the global scheduler and sets its chained flag directly (the chained count stays).
void make_global_scheduler();

// The global scheduler when s is chained to it, else s.
scheduler *effective(scheduler *s);

// Holds the effective scheduler's list mutex (recursive: frees nest in it).
class ListLock {
public:
    explicit ListLock(scheduler *s);
    ~ListLock();
    ListLock(const ListLock &) = delete;
    ListLock &operator=(const ListLock &) = delete;
    scheduler *target() const { return target_; }

private:
    scheduler *target_;
};

// The effective list mutex of s, for callers that hold it across calls (the freeing routine).
systhread_mutex list_mutex(scheduler *s);

// The mutex a critical region stands for: the region's own, or for a null or (critical)-1 region the
// global critical region, the global scheduler's poll mutex (null before the kernel's start has made
// the global scheduler).
pthread_mutex_t *critical_mutex(critical region);

// Whether overdrive is on.
bool overdrive();

// Whether everything is scheduled on the main thread: overdrive is off and every scheduler other than
// the global one shares its clock list.
bool all_on_main_thread();

// The slop in effect: the setting, or while takeover and overdrive are both on at least one audio
// vector's duration.
double effective_slop();

// Whether the scheduler is stopped (the counter of sched_stop is non-zero) or closing.
bool stopped();
bool closing();

// Calls a clock that left its list: sets its main-thread qelem when it has one, else calls its function
// inside an event context of kind 4 that names its argument.
void fire(vorlclock *c);

// Empties the list at *head (its mutex held by the caller); the clocks are dropped, not freed.
void empty_list(vorlclock **head);

// The time of s (not null) as a caller on this thread sees it: inside an audio perform routine the
// field in_audio of the scheduler s follows, read as it stands so that the audio thread never waits;
// elsewhere scheduler_gettime_nocache.
double caller_time(scheduler *s, double scheduler::*in_audio);

}  // namespace vorl::sched
