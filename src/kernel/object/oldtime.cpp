// oldtime.cpp: the time calls of older externals, answered from the scheduler the caller runs on.
// Inside an audio perform routine the scheduler's cached time is read as it stands: the audio thread
// must not wait on the timer's bookkeeping.
#include "kernel/sched/scheduler.h"
#include "vorl/retired.h"

namespace {

double time_of(scheduler *s) { return vorl::sched::caller_time(s, &scheduler::time); }

}  // namespace

long gettime(void) { return static_cast<long>(time_of(scheduler_get())); }

long getschedtime(void) { return gettime(); }

double gettime_forobject(void *x) { return time_of(scheduler_fromobject(x)); }

long getexttime(void) { return 0; }
