// critical_enter.cpp: the kernel's critical region. A null or (critical)-1 region is the global
// scheduler's list mutex, so that code outside the scheduler can keep the timer thread from firing
// clocks while it changes what they use; both kinds are recursive, so regions nest.
#include <cstdint>

#include "kernel/sched/scheduler.h"
#include "kernel/system/mutex.h"
#include "vorl/message.h"

namespace {

bool is_global(critical c) { return !c || c == reinterpret_cast<critical>(intptr_t{-1}); }

}  // namespace

void critical_enter(critical c)
{
    if (is_global(c))
        systhread_mutex_lock(vorl::sched::list_mutex(g_global_scheduler));
    else
        pthread_mutex_lock(&c->mutex);
}

void critical_exit(critical c)
{
    if (is_global(c))
        systhread_mutex_unlock(vorl::sched::list_mutex(g_global_scheduler));
    else
        pthread_mutex_unlock(&c->mutex);
}
