/* sysparallel.h: parallel tasks: one piece of work split across up to 64 workers. Executing a task
   hands every worker but the last to a thread of a pool and runs the last on the calling thread, then
   waits until all are done. Shared pools serve the low, medium and high priority classes; high-priority
   work (for the audio engine) shares a budget of extra threads across nested executions.
   Implemented by the kernel layer. */
#ifndef VORL_SYSPARALLEL_H
#define VORL_SYSPARALLEL_H

#include "vorl/object.h"

VORL_BEGIN_C

#define SYSPARALLEL_MAX_WORKERS 64

/* Priorities: 8 high (the audio class), 4 medium; a value with 0x20 or 0x80 makes the task use a pool of
   its own; anything else is low. */
enum {
    SYSPARALLEL_PRIORITY_MEDIUM = 0x4,
    SYSPARALLEL_PRIORITY_HIGH = 0x8,
    SYSPARALLEL_PRIORITY_OWN_POOL = 0x20,
    SYSPARALLEL_PRIORITY_OWN_POOL_ALT = 0x80
};
/* Task flags: an execution wakes no pool thread and only the calling thread's share runs. */
enum { SYSPARALLEL_TASK_FLAG_CALLER_ONLY = 0x1 };

struct _sysparallel_task;
struct _sysparallel_pool;

typedef struct _sysparallel_worker {
    object ob;
    void *obex;
    void *data;                       /* the task's data */
    method workerproc;                /* called with the worker as its only argument */
    struct _sysparallel_task *task;   /* the owner */
    int64_t id;                       /* 0-based index among the task's workers */
    double begintime, endtime;        /* steady-clock milliseconds while benchmarking, else 0 */
} _sysparallel_worker;

typedef struct _sysparallel_task {
    object ob;
    void *obex;
    void *data;
    method workerproc;
    int64_t workercount;              /* workers one execution uses, 1 to maximum */
    _sysparallel_worker **workers;    /* 64 slots, the first maximum filled */
    int8_t priority;
    int8_t benchmark;                 /* nonzero: the task and its workers record their times */
    int64_t iteration;                /* cleared at creation, left to the worker procedures */
    double begintime, endtime;
    int64_t cancel;                   /* set to 1 by sysparallel_task_cancel; read it atomically */
    struct _sysparallel_pool *pool;   /* the task's own pool, made on first need, else null */
    int64_t maximum;                  /* workers made at creation */
    int64_t flags;
} _sysparallel_task;

/* A count of 0 or less means the hardware thread count; at most 64. Null for a null procedure or when
   an allocation fails. Freed with object_free. */
_sysparallel_task *sysparallel_task_new(void *data, method workerproc, long workercount);
/* 0 when every worker ran once and returned; -1 when the pool was busy and nothing ran. */
long sysparallel_task_execute(_sysparallel_task *x);
long sysparallel_task_cancel(_sysparallel_task *x);
void sysparallel_task_workerproc(_sysparallel_task *x, method workerproc);
void sysparallel_task_data(_sysparallel_task *x, void *data);
/* The magnitude of n, at most maximum; 0 means the hardware thread count (at most maximum). Answers 0. */
long sysparallel_task_workercount(_sysparallel_task *x, long n);
/* Posts the times of the last execution. */
void sysparallel_task_benchprint(_sysparallel_task *x);

/* A free-standing worker: null when the procedure or the task is null. */
_sysparallel_worker *sysparallel_worker_new(void *data, method workerproc, _sysparallel_task *task);
/* The worker class's free function: a worker holds nothing of its own beyond the object. */
void sysparallel_worker_free(_sysparallel_worker *x);
/* Runs the procedure once on the calling thread, timed as the task says; answers 0. */
long sysparallel_worker_execute(_sysparallel_worker *x);

/* Both answer the hardware thread count the standard library reports. */
long sysparallel_processorcount(void);
long sysparallel_physical_processorcount(void);

VORL_END_C

#endif
