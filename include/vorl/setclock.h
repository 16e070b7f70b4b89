/* setclock.h: settable clocks. A setclock is a named box ("setclock") that keeps a time of its own,
   which patchers set, advance, multiply or interpolate; other objects schedule their clocks on it by
   its name instead of on the scheduler. A null setclock stands for the scheduler throughout.
   Implemented by the kernel layer. */
#ifndef VORL_SETCLOCK_H
#define VORL_SETCLOCK_H

#include "vorl/clock.h"

VORL_BEGIN_C

typedef struct setclock setclock;

/* Sets the clock ms after the setclock's time now (unsetting it wherever it was set first). */
void setclock_delay(setclock *x, vorlclock *c, long ms);
void setclock_fdelay(setclock *x, vorlclock *c, double ms);
void setclock_unset(setclock *x, vorlclock *c);
/* The setclock's time: its own in the modes "pass", "add" and "mul"; the scheduler's for a null
   setclock, in "interp" and in an invalid mode; 0 in the other modes. */
long setclock_gettime(setclock *x);
double setclock_fgettime(setclock *x);
void setclock_getftime(setclock *x, double *time);

VORL_END_C

#endif
