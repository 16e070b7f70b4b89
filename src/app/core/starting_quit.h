// starting_quit.h: a quit asked for while the application starts (a signal, the Quit command or
// "; vorl quit" before the main loop has turned once). The global object's "quit" keeps it for the
// start-up's second phase, which takes it at the first turn of the main loop instead of starting the
// rest; outside a start-up a quit is served as it comes. Any thread.
#pragma once

namespace vorl::app {

// The early start-up begins: quits are kept from now on.
void startup_begins();
// Keeps a quit for the second phase: true when it was kept, false when no start-up is under way.
bool keep_quit_for_startup();
// The second phase: whether a quit was kept. The start-up is over from now on.
bool take_startup_quit();

}  // namespace vorl::app
