// sched_init.h: the scheduler's part of the kernel's start and the queue state other parts read.
#pragma once

#include <atomic>

// The pass number: 1 at start, incremented by every pass of the main queue.
extern std::atomic<long> g_vorl_serialno;
// Qelems run per main-queue pass (100 by default).
extern std::atomic<long> s_sched_qthrottle;

// The "sched_init" step of the kernel's start: binds "sched_disablequeue" to sched_disablequeue.
void sched_init();
