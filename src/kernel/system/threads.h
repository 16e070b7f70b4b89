// threads.h: threads as the kernel sees them: the start routine of its threads, the marks by which
// code knows which thread it runs on, the portable priority scale and the real-time policy.
#pragma once

#include <atomic>
#include <cstdint>

#include "vorl/systhread.h"

// Thread routines the kernel uses itself but does not export.
// The start routine of every thread made by systhread_create.
void *systhread_threadproc(void *record);
void systhread_shutdown();

// The process-wide marks by which code knows which thread it runs on, and the lock that
// serialises the lazy making of mutexes. The core initialisation makes all of them before any other
// kernel code runs; they last for the whole process.
// Non-null on every thread other than the main thread that polls or runs a scheduler.
extern systhread_key s_systhread_istimerthread;
// Per-thread counters (the stored pointer read as an integer), so that begin/end marks nest.
extern systhread_key s_systhread_isaudiothread;
extern systhread_key s_systhread_inaudioperform;
// Atomic because the hosted edition re-takes it from whichever thread runs the main queue.
extern std::atomic<systhread> s_systhread_mainthread;
// A normal mutex held while systhread_mutex_newlock makes a mutex.
extern systhread_mutex s_systhread_newlock_mutex;

// The linear mapping between the portable thread priority (-30 lowest to 30 highest) and
// the priority range of a scheduling policy.
namespace vorl::system {

constexpr int priority_lowest = -30;
constexpr int priority_highest = 30;

// The platform priority for a portable one within [minimum, maximum], truncated toward zero.
int priority_to_platform(int priority, int minimum, int maximum);
// The portable priority for a platform one; 0 for a policy without a range (minimum == maximum).
int priority_from_platform(int platform, int minimum, int maximum);

}  // namespace vorl::system

// Real-time scheduling of the calling thread (the timer thread and audio threads), with the
// outcome written to the log.
// Times in milliseconds; failure is only logged.
void systhread_setrealtime(double period, double computation, double constraint);

// Times in nanoseconds; the policy is not preemptible. 0, or -1 when the system refuses.
int mach_set_realtime(uint64_t period, uint64_t computation, uint64_t constraint);
// Logs the calling thread's real-time policy under the label.
void mach_dump_realtime_constraints(const char *label);
