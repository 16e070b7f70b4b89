// timebase.h: the timer's time: the monotonic clock in milliseconds from an origin taken on first use,
// so that it starts at 0.
#pragma once

double systimer_gettime();
