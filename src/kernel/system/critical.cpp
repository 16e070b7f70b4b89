// critical.cpp: critical regions, recursive mutexes that one thread may enter again while it holds them.
// A null or (critical)-1 region is the global region: the mutex that critical_enter and critical_exit
// take for it, the global scheduler's list mutex, so that a region tried here is left by critical_exit.
#include <cstdint>

#include "kernel/sched/scheduler.h"
#include "kernel/system/mutex.h"

void critical_new(critical *pregion)
{
    if (pregion)
        vorl::system::new_mutex_record(pregion, PTHREAD_MUTEX_RECURSIVE);
}

void critical_free(critical region) { vorl::system::free_mutex_record(region); }

int critical_tryenter(critical region)
{
    if (!region || region == reinterpret_cast<critical>(intptr_t{-1})) {
        // Before the kernel's start there is no global region to enter.
        if (!g_global_scheduler)
            return -1;
        return systhread_mutex_trylock(vorl::sched::list_mutex(g_global_scheduler)) ? -1 : 0;
    }
    return pthread_mutex_trylock(&region->mutex) ? -1 : 0;
}
