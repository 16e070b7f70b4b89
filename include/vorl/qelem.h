/* qelem.h: work for the main thread. A qelem calls one function with one argument once on the main
   thread however often it is set before it runs; the defer family calls a function with a message and
   a copy of its atoms there. All of them may be used from any thread.
   Implemented by the kernel layer. */
#ifndef VORL_QELEM_H
#define VORL_QELEM_H

#include "vorl/atom.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct qelem qelem;

/* A qelem that calls fn(argument), not queued. */
qelem *qelem_new(void *argument, method fn);
/* Queues the qelem unless it is queued already. */
void qelem_set(qelem *q);
/* Takes the qelem out of the queue when it is queued. */
void qelem_unset(qelem *q);
void qelem_free(qelem *q);
/* Queues the qelem at the head of the main queue (moving it there when it is queued already). */
void qelem_front(qelem *q);

/* When the host drives the application's loop (target flag 0x10), these use the idle queue, which
   the host's idle call runs (sched_idledequeue answers 1 while qelems remain there); otherwise each is
   its ordinary counterpart. */
void qelem_idleset(qelem *q);
void qelem_idlefront(qelem *q);
void qelem_idleunset(qelem *q);
void qelem_idlefree(qelem *q);
long sched_idledequeue(void);

/* Calls fn(target, selector, count, atoms) on the main thread. defer and defer_medium call at once
   when already there (answering null); defer_low always queues. A queued call copies the atoms, is
   answered, and is dropped when its target is freed first, unless the selector is "idlepriority". */
void *defer(void *target, method fn, symbol *selector, short count, atom *atoms);
void *defer_low(void *target, method fn, symbol *selector, short count, atom *atoms);
void *defer_medium(void *target, method fn, symbol *selector, short count, atom *atoms);
/* Always queues, at the head of the main queue (of the idle queue for the selector "idlepriority" when
   the host drives the loop). */
void *defer_front(void *target, method fn, symbol *selector, short count, atom *atoms);
/* Always queues, on the system queue (sysqelem.h). */
void *defer_sys_low(void *target, method fn, symbol *selector, short count, atom *atoms);

VORL_END_C

#endif
