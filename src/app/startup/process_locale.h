// process_locale.h: the locale the application runs in, set once at the early start-up.
#pragma once

namespace vorl::app {

// Takes LANG out of the environment and runs the process in "en_US.UTF-8", or "C.UTF-8" on machines
// without it (number text never depends on the locale either way); the user's LANG is handed to the
// time locale first, so that the calendar's weeks still follow it. Answers whether the fallback was taken.
bool set_process_locale();

}  // namespace vorl::app
