// systimer.h: the timer thread, which wakes the scheduler when its first clock is due.
#pragma once

// Starts the timer thread ("timer") when it is not running; the process cannot run without it.
void systimer_start();
// Stops and joins the timer thread when it runs.
void systimer_stop();
