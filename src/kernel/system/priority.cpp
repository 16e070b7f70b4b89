// priority.cpp: the portable thread priority scale and its application to running threads.
#include "kernel/system/priority.h"

#include <sched.h>

#include "vorl/systhread.h"

namespace vorl::system {

// Interpolates linearly: in a range of 15 to 47, priority 0 gives 31, and 10 gives 36.33, cut to
// 36. The result stays in the range only for priorities from -30 to 30.
int priority_to_platform(int priority, int minimum, int maximum)
{
    double x = (priority - priority_lowest) / double(priority_highest - priority_lowest);
    return static_cast<int>(x * maximum + (1.0 - x) * minimum);
}

// The inverse mapping, also cut toward zero, so a round trip can lose a step: 36 in 15 to 47 comes
// back as 9, not 10.
int priority_from_platform(int platform, int minimum, int maximum)
{
    // Equal bounds would divide by zero below, and a NaN or infinity has no defined conversion to
    // int.
    if (minimum == maximum)
        return 0;
    double b = (platform - double(minimum)) / (double(maximum) - double(minimum));
    return static_cast<int>(b * priority_highest + (1.0 - b) * priority_lowest);
}

}  // namespace vorl::system

long systhread_setpriority(systhread thread, int priority)
{
    int policy;
    sched_param param;
    // The policy is read first because its range scales the priority; it is then set again
    // unchanged.
    int err = pthread_getschedparam(thread, &policy, &param);
    if (err)
        return err;
    param.sched_priority = vorl::system::priority_to_platform(priority, sched_get_priority_min(policy),
                                                              sched_get_priority_max(policy));
    return pthread_setschedparam(thread, policy, &param);
}

int systhread_getpriority(systhread thread)
{
    int policy;
    sched_param param;
    // A failed read answers 0, which is also the middle of the scale.
    if (pthread_getschedparam(thread, &policy, &param))
        return 0;
    return vorl::system::priority_from_platform(param.sched_priority, sched_get_priority_min(policy),
                                                sched_get_priority_max(policy));
}
