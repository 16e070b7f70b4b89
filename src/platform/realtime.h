// realtime.h: a time-constraint scheduling policy for the calling thread: it should run for
// `computation` out of every `period` nanoseconds, finishing within `constraint`. Linux has no such
// policy, so the thread gets a fixed high real-time priority and the requested values are kept for it.
#pragma once

#include <cstdint>

namespace vorl::platform {

struct TimeConstraint {
    uint64_t period;       // nanoseconds
    uint64_t computation;  // nanoseconds
    uint64_t constraint;   // nanoseconds
    bool preemptible;
};

// Gives the calling thread real-time scheduling (first-in first-out, else round robin) and remembers
// the values; 0, or -1 when the system does not permit it.
int set_time_constraint(const TimeConstraint &policy);

// The values last set on the calling thread while it still runs under a real-time policy; 0, or -1
// when it does not.
int get_time_constraint(TimeConstraint &policy);

}  // namespace vorl::platform
