// alloc_count.h: counts the calls into the C allocator, which operator new reaches too, so that a
// benchmark can show that the loop it times allocates nothing.
#pragma once

#include <benchmark/benchmark.h>

namespace vorl::bench {

// Counts from its making; report() sets the counter "allocations" to the calls the calling thread made
// since. Where a sanitizer owns the allocator nothing is counted and no counter is set.
class AllocationCount {
public:
    AllocationCount();
    void report(benchmark::State &state) const;

private:
    long start_;
};

}  // namespace vorl::bench
