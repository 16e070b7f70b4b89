/* backgroundtask.h: work done away from the main thread. A request runs a task function on one of four
   worker threads and then a completion function, on the worker or (flag bit 0) on the main thread.
   Every request belongs to an owner, so that all an owner asked for can be cancelled or waited for when
   it goes away. The method form sends a message to an object in the background, then a completion
   message.
   Implemented by the kernel layer. */
#ifndef VORL_BACKGROUNDTASK_H
#define VORL_BACKGROUNDTASK_H

#include "vorl/atom.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* Request flags: the completion runs on the main thread. */
enum { BACKGROUNDTASK_FLAG_MAINTHREAD_COMPLETION = 0x1 };
/* Request states. */
enum { BACKGROUNDTASK_STATE_DONE = 0, BACKGROUNDTASK_STATE_WAITING = 1, BACKGROUNDTASK_STATE_RUNNING = 2 };

struct backgroundtask_request;
typedef void (*backgroundtask_fn)(void *owner, void *args, struct backgroundtask_request *request);

/* A request; its address is its identity. state is written by the worker: read it atomically. */
typedef struct backgroundtask_request {
    int64_t flags;
    int64_t state;
    int64_t reserved;
    void *owner;                   /* passed to both functions */
    void *args;                    /* passed to both functions */
    backgroundtask_fn task;        /* run on a worker */
    backgroundtask_fn completion;  /* run after the task, or null */
} backgroundtask_request;

/* Queues a request (stored in *request when given): 0, or -1 once the layer has ended or when no
   memory can be had (then *request is null). */
long backgroundtask_execute(void *owner, void *args, backgroundtask_fn task, backgroundtask_fn completion,
                            backgroundtask_request **request, long flags);
/* Sends the selector with copies of the atoms to the target in the background, then the completion
   selector to the completion target. A null selector takes a leading symbol argument as the selector,
   else "list". */
long backgroundtask_execute_method(object *target, symbol *s, long argc, const atom *argv, object *completion_target,
                                   symbol *completion_s, long completion_argc, const atom *completion_argv,
                                   backgroundtask_request **request, long flags);
/* 0 when the request was still waiting (it is freed and neither function runs); otherwise waits until
   it has run and answers 1. 0 before the first request ever. */
long backgroundtask_cancel(backgroundtask_request *request);
/* Waits until the request has run: 0, or -1 at once when it is neither waiting nor running. 0 before
   the first request ever. */
long backgroundtask_join(backgroundtask_request *request);
/* Cancels, or waits for, every request of the owner (for method requests: whose target or completion
   target is the owner). */
void backgroundtask_purge_object(void *owner);
void backgroundtask_join_object(void *owner);

VORL_END_C

#endif
