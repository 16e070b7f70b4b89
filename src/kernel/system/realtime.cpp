// realtime.cpp: real-time scheduling of the calling thread and its log lines.
#include "kernel/system/realtime.h"

#include "logging/vorllog.h"
#include "platform/realtime.h"

namespace {

// Cuts off fractions of a nanosecond: 2.5 ms becomes 2500000. The value must not be negative,
// since converting a negative double to an unsigned type is undefined.
uint64_t nanoseconds(double milliseconds) { return static_cast<uint64_t>(milliseconds * 1000000.0); }
double milliseconds(uint64_t nanoseconds) { return static_cast<double>(nanoseconds) * 1e-6; }

}  // namespace

int mach_set_realtime(uint64_t period, uint64_t computation, uint64_t constraint)
{
    return vorl::platform::set_time_constraint({period, computation, constraint, false});
}

void mach_dump_realtime_constraints(const char *label)
{
    vorl::platform::TimeConstraint policy;
    // A nonzero result means the policy could not be read, so its fields are not printed.
    if (vorl::platform::get_time_constraint(policy)) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "mach_dump_realtime_constraints: error from thread_policy_get");
        return;
    }
    vorllogger_log(nullptr, VORLLOG_INFO,
                   "%s: thread policy set to period=%.2f computation=%.2f constraint=%.2f preemptible=%s\n", label,
                   milliseconds(policy.period), milliseconds(policy.computation), milliseconds(policy.constraint),
                   policy.preemptible ? "true" : "false");
}

void systhread_setrealtime(double period, double computation, double constraint)
{
    if (mach_set_realtime(nanoseconds(period), nanoseconds(computation), nanoseconds(constraint)) == -1)
        vorllogger_log(nullptr, VORLLOG_ERROR, "systhread_setrealtime(%.3f, %.3f, %.3f): failed", period, computation,
                       constraint);
    // Runs after a failure too, so the log shows the policy the thread really has, not the one
    // requested.
    mach_dump_realtime_constraints("mactimer");
}
