// timebase.cpp: the timer's time. Every time query reads it, from any thread, without a lock.
#include "kernel/sched/timebase.h"

#include "vorl/systhread.h"

double systimer_gettime()
{
    static const double origin = steadyclock_gettime();
    return steadyclock_gettime() - origin;
}
