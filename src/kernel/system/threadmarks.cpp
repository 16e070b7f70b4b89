// threadmarks.cpp: storage of the thread marks, and the questions and counters built on them.
#include "kernel/system/threadmarks.h"

#include <cstdint>

// Tells threads apart by a value each thread keeps under shared keys, except the main thread,
// which is recognised by comparing ids. The keys must be created before any question or counter
// here is used.
systhread_key s_systhread_istimerthread;
systhread_key s_systhread_isaudiothread;
systhread_key s_systhread_inaudioperform;
std::atomic<systhread> s_systhread_mainthread;
systhread_mutex s_systhread_newlock_mutex;

namespace {

intptr_t counter(systhread_key key) { return reinterpret_cast<intptr_t>(pthread_getspecific(key)); }

// Changes only the calling thread's count, so a begin and its end must run on the same thread. Two
// begins and one end leave 1, and the mark still holds.
int add_to_counter(systhread_key key, intptr_t delta)
{
    return pthread_setspecific(key, reinterpret_cast<void *>(counter(key) + delta));
}

}  // namespace

int systhread_ismainthread(void)
{
    // Relaxed order is enough because only the id itself is compared.
    return pthread_equal(pthread_self(), s_systhread_mainthread.load(std::memory_order_relaxed)) ? 1 : 0;
}

int systhread_istimerthread(void) { return pthread_getspecific(s_systhread_istimerthread) ? 1 : 0; }
int systhread_isaudiothread(void) { return counter(s_systhread_isaudiothread) ? 1 : 0; }
int systhread_inaudioperform(void) { return counter(s_systhread_inaudioperform) ? 1 : 0; }
int systhread_markasaudiothread_begin(void) { return add_to_counter(s_systhread_isaudiothread, 1); }
int systhread_markasaudiothread_end(void) { return add_to_counter(s_systhread_isaudiothread, -1); }
int systhread_inaudioperform_begin(void) { return add_to_counter(s_systhread_inaudioperform, 1); }
int systhread_inaudioperform_end(void) { return add_to_counter(s_systhread_inaudioperform, -1); }
