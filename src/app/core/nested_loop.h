// nested_loop.h: the main loops of the main thread while the application has no windows: the
// application's own and those run inside a call, as the debugger does while it is stopped. Each serves
// the main-thread queues until it is told to quit; SIGINT and SIGTERM end every loop.
#pragma once

// Runs a nested loop until vorlapp_quit_nested; loops nest, and a quit ends the innermost one.
void vorlapp_run_nested();
// Ends the innermost running nested loop; nothing when none runs.
void vorlapp_quit_nested();
// The application's main loop: a loop like the nested ones, which "quit" or a signal ends.
void vorlapp_run();
// From now on SIGINT and SIGTERM end the loops instead of the process, so that the shut-down runs in
// order; the signals are unblocked for this thread and the threads it starts. Call first in main.
void vorlapp_catch_quit_signals();
// The signal that asked the loops to end, or 0.
int vorlapp_quit_signal();
