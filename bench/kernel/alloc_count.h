// alloc_count.h: counts the calls into the C allocator, which operator new reaches too, so that a
// benchmark can show that the loop it times allocates nothing, and the bytes the calling thread holds
// from it, so that a benchmark can show what a structure costs in memory; and lets the allocator tidy
// what a loop freed outside the time it measures.
#pragma once

#include <benchmark/benchmark.h>

namespace vorl::bench {

// Counts from its making; report() sets the counter "allocations" to the calls the calling thread made
// since, into the C allocator or the kernel's pools. Where a sanitizer owns the allocator nothing is
// counted and no counter is set.
class AllocationCount {
public:
    AllocationCount();
    void report(benchmark::State &state) const;

private:
    long start_;
};

// Whether held_bytes() counts: not where a sanitizer owns the allocator.
bool counts_bytes();
// The usable bytes of the blocks the calling thread allocated from the C allocator and has not freed (a
// block freed on another thread is taken off that thread's count), and those of the kernel's pools in
// use (on any thread, less what the calling thread keeps for its next requests): the difference of two
// readings is what a structure built between them costs, allocator rounding included.
long held_bytes();

// The allocator merges the small blocks just freed at its next large request: a loop that frees a
// large structure while its timing is paused calls this there, so that the next timed step does not
// pay for the merging. (A large request freed at once, written in place, is dropped by the compiler.)
void tidy_freed_blocks();

}  // namespace vorl::bench
