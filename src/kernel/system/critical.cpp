// critical.cpp: critical regions, recursive mutexes that one thread may enter again while it holds them.
// A null or (critical)-1 region is the global critical region, the global scheduler's poll mutex, which
// critical_enter and critical_exit take for it too, so that a region tried here is left by critical_exit.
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
    // Before the kernel's start there is no global region to enter.
    pthread_mutex_t *m = vorl::sched::critical_mutex(region);
    return m && pthread_mutex_trylock(m) == 0 ? 0 : -1;
}
