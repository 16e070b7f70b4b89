// systimer.h: the timer thread, which wakes the scheduler when the first clock of the global list is
// due, and the audio engine's calls that carry the timer's time along with its own.
#pragma once

#include "vorl/sched.h"

// Starts the timer thread ("timer") when it is not running; the process cannot run without it.
void systimer_start();
// Stops and joins the timer thread when it runs.
void systimer_stop();
// Whether the timer thread runs.
bool systimer_running();
// Makes the timer thread compute its deadline again. Callers hold the global list mutex, which keeps
// the timer from being stopped under them.
void systimer_signal();
// Early wake (on by default): the thread sleeps until 0.1 ms before a due time and spins the rest.
void systimer_setearlywake(bool on);
// Called by the audio engine once per vector while it drives time: in overdrive, polls at the audio
// time, first moving the timer's time to it when they drifted more than 100 ms apart.
void systimer_takeaction();
