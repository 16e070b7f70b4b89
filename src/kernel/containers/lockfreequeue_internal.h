// lockfreequeue_internal.h: the queue calls that stay inside the system.
#pragma once

#include "vorl/lockfreequeue.h"

// Rounds both to powers of two; -1 when they equal the queue's own and nothing changes. Otherwise the
// ring is replaced by a zeroed one of the new size (its items dropped) and 0 answered; the counters
// stay. -4 when the new ring cannot be had (the queue then has none). Not while either side is active.
long lockfreequeue_resize(lockfreequeue *x, long count, long itemsize);

namespace vorl::containers {

// The next power of two at or above n, for 1 <= n <= 2^31 (a power of two stays).
int64_t round_up_to_power_of_two(int64_t n);

}  // namespace vorl::containers
