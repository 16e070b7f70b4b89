// sysqelem.h (kernel): the system qelem record and the class's making at the kernel's start.
#pragma once

#include "vorl/sysqelem.h"

struct sysqelem {
    object ob;
    int64_t value1;
    int64_t value2;
    void (*function)(void *argument, sysqelem *q);
    void *argument;
    int64_t pending;  // set while it sits in the pending list (read under the system-queue mutex)
};

// Makes and registers the class "sysqelem" in "nobox" and the system queue, once.
void sysqelem_initclass();

#include <functional>
#include <vector>

namespace vorl::sched {

// Takes every pending system qelem for which take(q) is true out of the queue and answers them.
std::vector<sysqelem *> sysqelem_take_if(const std::function<bool(sysqelem *)> &take);

}  // namespace vorl::sched
