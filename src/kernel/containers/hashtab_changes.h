// hashtab_changes.h: a count of the changes every table has seen, for callers that keep the answer of
// a lookup and must know when it may have gone stale.
#pragma once

#include <atomic>
#include <cstdint>

namespace vorl::hashtab {

// Raised by every store, removal, clearing and freeing of any table, silent or not.
extern std::atomic<uint64_t> g_changes;

// A lookup's answer stays right while the count read with it stands still.
inline uint64_t change_count() { return g_changes.load(std::memory_order_acquire); }

}  // namespace vorl::hashtab
