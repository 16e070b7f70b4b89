// critical_enter.cpp: the kernel's critical region. A null or (critical)-1 region is the global
// critical region, the global scheduler's poll mutex: while one thread holds it, no poll of the global
// scheduler runs clocks elsewhere. Both kinds are recursive, so regions nest; setting and unsetting
// clocks inside one takes only the list mutex, which comes after the poll mutex in the lock order.
#include "kernel/sched/scheduler.h"
#include "vorl/message.h"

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
