// vorlapplication.h: the core object "vorlapplication", which owns the three main-thread handlers
// (main queue, system queue, scheduler poll) and runs nested message loops ("run", ended by "quit").
// Its methods are called with object_method only; the scheduler reaches its handlers through the
// three wake-up hooks, which do nothing until the object exists.
#pragma once

#include <cstdint>

#include "vorl/object.h"

namespace vorl::app {
class QueueHandler;
class SysqueueHandler;
class SchedPollHandler;
}  // namespace vorl::app

struct t_vorlapplication {
    object ob;
    int64_t depth;
    vorl::app::QueueHandler *queue;
    vorl::app::SysqueueHandler *sysqueue;
    vorl::app::SchedPollHandler *poll;
};

// Registers the class once, makes the object bound to "vorlapplication" and attached to the global
// object "vorl", takes its periods from "vorl" and wakes the queue and system-queue handlers, so that
// both run once as soon as the message loop runs.
void vorlapplication_init();
// The object made by vorlapplication_init, or null.
t_vorlapplication *vorlapplication_get();
// Frees the object; the wake-up hooks find none afterwards.
void vorlapplication_free();

// The scheduler's wake-up hooks, safe from any thread at any time.
void vorlapplication_triggerscheddequeue();
void vorlapplication_triggersysqelemdequeue();
void vorlapplication_triggerschedpoll();

// "run": dispatches the toolkit's messages in slices of 10 ms until a "quit" ends this loop or the
// toolkit's loop is told to stop. Answers 0.
long vorlapplication_run(t_vorlapplication *x);
// "quit": flag non-zero with no nested loop running quits the application; otherwise the innermost
// nested loop ends. Answers 0.
long vorlapplication_quit(t_vorlapplication *x, long flag);
