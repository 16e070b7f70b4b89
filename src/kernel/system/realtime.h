// realtime.h: real-time scheduling of the calling thread (the timer thread and audio threads), with the
// outcome written to the log.
#pragma once

#include <cstdint>

// Times in milliseconds; failure is only logged.
void systhread_setrealtime(double period, double computation, double constraint);

// Times in nanoseconds; the policy is not preemptible. 0, or -1 when the system refuses.
int mach_set_realtime(uint64_t period, uint64_t computation, uint64_t constraint);
// Logs the calling thread's real-time policy under the label.
void mach_dump_realtime_constraints(const char *label);
