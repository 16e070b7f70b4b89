// quittask.h: running the quit tasks at shut-down.
#pragma once

#include "vorl/core.h"

// Runs and forgets every installed quit task, the last installed first. Tasks installed while they run
// wait for the next call.
void quittask_run();
