// threadmarks.h: the process-wide marks by which code knows which thread it runs on, and the lock that
// serialises the lazy making of mutexes. The core initialisation makes all of them before any other
// kernel code runs; they last for the whole process.
#pragma once

#include <atomic>

#include "vorl/systhread.h"

// Non-null on every thread other than the main thread that polls or runs a scheduler.
extern systhread_key s_systhread_istimerthread;
// Per-thread counters (the stored pointer read as an integer), so that begin/end marks nest.
extern systhread_key s_systhread_isaudiothread;
extern systhread_key s_systhread_inaudioperform;
// Atomic because the hosted edition re-takes it from whichever thread runs the main queue.
extern std::atomic<systhread> s_systhread_mainthread;
// A normal mutex held while systhread_mutex_newlock makes a mutex.
extern systhread_mutex s_systhread_newlock_mutex;
