// sysparallel_switches.h: what the parallel task's files share of its process-wide set-up: the
// switches read once, the two classes and the shared pool of each priority class.
#pragma once

#include "kernel/system/sysparallel_pool.h"
#include "vorl/class.h"

namespace vorl::system::parallel {

struct Switches {
    // Per priority class: a task of the class uses a pool of its own instead of the shared one.
    bool multithreads_high, multithreads_medium, multithreads_low;
    // Without it a task of a class switched to its own pool gets none and runs on the caller alone.
    bool task_owns_threadpool;
};

// Each runs sysparallel_init first.
const Switches &switches();
vorlclass *task_class();
vorlclass *worker_class();
// The shared pool of a priority's class: 8 high, 4 medium, any other value low.
_sysparallel_pool *shared_pool(int8_t priority);

}  // namespace vorl::system::parallel
