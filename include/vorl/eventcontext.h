/* eventcontext.h: event contexts, a per-thread stack of records saying what started the current work
   (start-up, a user-interface event, a queued call, a clock, loading ...).
   Implemented by the kernel layer. */
#ifndef VORL_EVENTCONTEXT_H
#define VORL_EVENTCONTEXT_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct eventcontext {
    int64_t kind;                    /* what started the work: 1 start-up, 2 user interface, 3 queue ... */
    int64_t variant;                 /* a finer kind */
    int64_t value;                   /* a further value chosen by the opener */
    void *object;                    /* the object the work concerns, or null */
    int64_t id;                      /* serial number; the first context opened gets 1 */
    struct eventcontext *previous;   /* the context that was current when this one was opened */
    int32_t inuse;                   /* pool records only: 1 while taken */
} eventcontext;

/* Opens a context on the calling thread and makes it the current one. */
eventcontext *eventcontext_begin(int64_t kind, int64_t variant, int64_t value, void *object);
/* Closes the calling thread's current context (none: the stack stays empty). */
void eventcontext_end(void);
void eventcontext_end_checked(void);
/* The calling thread's current (innermost) context, or null. */
eventcontext *eventcontext_get(void);
/* Makes a context the current one and returns the previous current one. */
eventcontext *eventcontext_set(eventcontext *context);
/* 1 when a context of that kind is on the calling thread's stack, else 0. */
long eventcontext_insideclass(int64_t kind);
/* The serial of the calling thread's current context, 0 when there is none. */
int64_t evnum_get(void);

VORL_END_C

#endif
