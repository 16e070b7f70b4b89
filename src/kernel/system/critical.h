// critical.h: the global critical region, a process-wide recursive region that a null or -1 region
// stands for. The global scheduler takes it as its poll mutex.
#pragma once

#include "kernel/system/sysmutex.h"

// Made once, on first use, and never freed.
critical critical_global();

// The region a caller means: the global one for null or -1, else the region itself.
critical critical_resolve(critical region);
