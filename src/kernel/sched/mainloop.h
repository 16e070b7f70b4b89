// mainloop.h: the main thread's loop where no toolkit runs one (the headless runner, tests and the
// application until its windows exist). The scheduler's three wake-up hooks (poll, queue pass and
// system-queue pass) mark a request and wake the loop; each turn runs the handlers asked for.
#pragma once

#include <chrono>

namespace vorl::sched {

// Installs the loop's handlers as the scheduler's poll, queue and system-queue hooks.
void mainloop_install();

// One turn on the main thread: waits at most `wait` for a request, then runs the handlers asked for
// (a poll, a queue pass, a system-queue pass, in that order). Answers whether any ran.
bool mainloop_turn(std::chrono::microseconds wait);

// Wakes a waiting turn without a request, so that its caller can look at its own state.
void mainloop_wake();

}  // namespace vorl::sched
