// critical.cpp: critical regions, recursive mutexes that one thread may enter again while it holds
// them. A null or (critical)-1 region is the global critical region, the global scheduler's poll mutex:
// while one thread holds it, no poll of the global scheduler runs clocks elsewhere. Regions nest; setting
// and unsetting clocks inside one takes only the list mutex, which comes after the poll mutex in the lock
// order.
#include "kernel/sched/scheduler.h"
#include "kernel/system/mutex.h"
#include "vorl/message.h"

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

void critical_enter(critical c)
{
    if (pthread_mutex_t *m = vorl::sched::critical_mutex(c))
        pthread_mutex_lock(m);
}

void critical_exit(critical c)
{
    if (pthread_mutex_t *m = vorl::sched::critical_mutex(c))
        pthread_mutex_unlock(m);
}
