// sysparallel_internal.h: the parallel task calls that stay inside the system.
#pragma once

#include "vorl/sysparallel.h"

// Registers the classes "sysparallel_task" and "sysparallel_worker" in "nobox", makes the shared pools
// and reads the process-wide switches; only the first call does anything.
void sysparallel_init();
// The task class's destructor: stops the task's own pool and frees the workers.
void sysparallel_task_free(_sysparallel_task *x);
