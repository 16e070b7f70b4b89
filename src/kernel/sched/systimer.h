// systimer.h: the timer's time and the timer thread, which wakes the scheduler when its first
// clock is due.
#pragma once

// The timer's time: the monotonic clock in milliseconds from an origin taken on first use,
// so that it starts at 0.
double systimer_gettime();

// The timer thread, which wakes the scheduler when its first clock is due.
// Starts the timer thread ("timer") when it is not running; the process cannot run without it.
void systimer_start();
// Stops and joins the timer thread when it runs.
void systimer_stop();
