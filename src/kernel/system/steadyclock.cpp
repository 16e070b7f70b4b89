// steadyclock.cpp: the monotonic clock in milliseconds, which the scheduler, the light read-write lock
// and the start-up timings read.
#include <time.h>

#include <cstdint>

#include "vorl/systhread.h"

double steadyclock_gettime(void)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    int64_t nanoseconds = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return static_cast<double>(nanoseconds) * 1e-6;
}
