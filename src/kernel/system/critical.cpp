// critical.cpp: critical regions, recursive mutexes that one thread may enter again while it holds them.
#include "kernel/system/critical.h"

#include <cstdint>

critical critical_global()
{
    static critical const global = [] {
        critical made = nullptr;
        critical_new(&made);
        return made;
    }();
    return global;
}

critical critical_resolve(critical region)
{
    if (!region || region == reinterpret_cast<critical>(intptr_t{-1}))
        return critical_global();
    return region;
}

void critical_new(critical *pregion)
{
    if (pregion)
        vorl::system::new_mutex_record(pregion, PTHREAD_MUTEX_RECURSIVE);
}

void critical_free(critical region) { vorl::system::free_mutex_record(region); }

int critical_tryenter(critical region)
{
    critical target = critical_resolve(region);
    if (!target || pthread_mutex_trylock(&target->mutex))
        return -1;
    return 0;
}
