// watcher_clock.cpp: waiting for a file watcher's clock and running it.
#include "support/files/watcher_clock.h"

#include <chrono>
#include <thread>

#include "files/filewatch/filewatcher_record.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"

namespace vorl::test {

double filewatcher_due(t_filewatcher *x)
{
    // Held over both reads, so that the set state and the time belong to the same moment.
    vorl::sched::ListLock lock(x->clock->sched);
    return x->clock->list ? x->clock->logical : -1.0;
}

bool filewatcher_wait_due(t_filewatcher *x, double after)
{
    // 1000 rounds of 5 ms make the five seconds. With after at -1 an unset clock, also -1, does
    // not pass, while a time of 0 does.
    for (int i = 0; i < 1000; ++i) {
        if (filewatcher_due(x) > after)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void filewatcher_fire(t_filewatcher *x)
{
    // The list lock is already released here; only the time read under it is passed on.
    if (const double time = filewatcher_due(x); time >= 0.0)
        sched_takepoll(1, time);
}

}  // namespace vorl::test
