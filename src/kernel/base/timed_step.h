// timed_step.h: the start-up's step log. Every timed step writes "-> name(argument)" before it and
// "<- name(argument): milliseconds" after it to the default log at level "trace".
#pragma once

#include <utility>

#include "logging/vorllog.h"
#include "vorl/systhread.h"

namespace vorl {

template <class Step>
void timed_step(const char *name, const char *argument, Step &&step)
{
    const double start = steadyclock_gettime();
    vorllogger_log(nullptr, VORLLOG_TRACE, "-> %s(%s)", name, argument);
    std::forward<Step>(step)();
    vorllogger_log(nullptr, VORLLOG_TRACE, "<- %s(%s): %0.3f\n", name, argument, steadyclock_gettime() - start);
}

template <class Step>
void timed_step(const char *name, Step &&step)
{
    timed_step(name, "", std::forward<Step>(step));
}

}  // namespace vorl
