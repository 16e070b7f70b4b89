// realtime.cpp: real-time scheduling of the calling thread over the Linux real-time policies.
#include "platform/realtime.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <algorithm>
#include <optional>

namespace vorl::platform {

namespace {

// High enough to run ahead of ordinary work and audio servers' clients, below the kernel's own
// real-time threads at the top of the range.
constexpr int realtime_priority = 80;

thread_local std::optional<TimeConstraint> t_time_constraint;

bool set_policy(int policy)
{
    sched_param param{};
    param.sched_priority = std::min(realtime_priority, sched_get_priority_max(policy));
    return pthread_setschedparam(pthread_self(), policy, &param) == 0;
}

}  // namespace

int set_time_constraint(const TimeConstraint &policy)
{
    // A thread with a deadline wants its sleeps to end on time: the smallest timer slack, which the
    // real-time policies imply and an ordinary thread (when they are refused) does not get by default.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    if (!set_policy(SCHED_FIFO) && !set_policy(SCHED_RR))
        return -1;
    t_time_constraint = policy;
    return 0;
}

int get_time_constraint(TimeConstraint &policy)
{
    int current;
    sched_param param;
    if (!t_time_constraint || pthread_getschedparam(pthread_self(), &current, &param) ||
        (current != SCHED_FIFO && current != SCHED_RR))
        return -1;
    policy = *t_time_constraint;
    return 0;
}

}  // namespace vorl::platform
