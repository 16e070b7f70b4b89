// nested_loop.h: main loops run inside a call on the main thread, as the debugger does while it is
// stopped: each serves the main-thread queues until it is told to quit.
#pragma once

// Runs a nested loop until vorlapp_quit_nested; loops nest, and a quit ends the innermost one.
void vorlapp_run_nested();
// Ends the innermost running nested loop; nothing when none runs.
void vorlapp_quit_nested();
