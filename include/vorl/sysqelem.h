/* sysqelem.h: the system queue, a second queue of work for the main thread that runs at the display's
   refresh rate (redraw requests and defer_sys_low). A system qelem is pending at most once however
   often it is set. Set and unset from any thread.
   Implemented by the kernel layer. */
#ifndef VORL_SYSQELEM_H
#define VORL_SYSQELEM_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct sysqelem sysqelem;

/* fn(argument, the system qelem) runs on the main thread; value1 and value2 are the caller's. Free it
   with object_free, which unsets it. */
sysqelem *sysqelem_new(void *argument, void (*fn)(void *argument, sysqelem *q), int64_t value1, int64_t value2);
/* Queues it unless it is pending. */
void sysqelem_set(sysqelem *q);
/* Takes it out of the queue; answers 1 when it was pending there, else 0. */
long sysqelem_unset(sysqelem *q);
/* One pass on the main thread: runs at most the throttle (1000) of pending qelems in the order they
   were set, and asks for another pass when some are left. */
void sysqelem_dequeue(void);
/* Stores the old throttle in *old (when given) and sets n unless it is -1. */
void sysqelem_setthrottle(long n, long *old);
/* The hook that asks the main thread for a system-queue pass; called at once when some already wait. */
void sysqelem_set_triggersysqelemdequeuemethod(void (*hook)(void));

VORL_END_C

#endif
