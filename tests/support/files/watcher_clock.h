// watcher_clock.h: a file watcher's check as tests drive it: the notification thread sets the watcher's
// clock when its folder changes, and the test runs the global scheduler at the clock's time.
#pragma once

#include "vorl/filewatcher.h"

namespace vorl::test {

// The time the watcher's check is set for (read under the clock list's lock, since the notification
// thread may be moving it), or -1 when it is not set.
double filewatcher_due(t_filewatcher *x);
// Waits (up to five seconds) until the watcher's clock is set at a time later than after.
bool filewatcher_wait_due(t_filewatcher *x, double after = -1.0);
// Polls the global scheduler at the check's time when it is set: the check runs, and what it hands the
// main thread waits in its queue.
void filewatcher_fire(t_filewatcher *x);

}  // namespace vorl::test
