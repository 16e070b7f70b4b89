// alloc_count.cpp: malloc, calloc, realloc and free of this program count their calls and the usable
// bytes of the blocks on each thread and hand them on to the C library's allocator. A thread's own
// counters keep the cost to a few adds, so the other benchmarks of the program barely notice them. Not
// under the address or thread sanitizer, whose runtimes replace these functions. The blocks of the
// kernel's pools are counted by the pools themselves.
#include "alloc_count.h"

#include "kernel/system/pools.h"

#include <cstddef>
#include <cstdlib>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORL_COUNT_ALLOCATIONS 0
#else
#define VORL_COUNT_ALLOCATIONS 1
#endif

namespace {

constinit thread_local long t_allocations = 0;
constinit thread_local long t_bytes = 0;

}  // namespace

#if VORL_COUNT_ALLOCATIONS
namespace {

void *counted(void *block)
{
    ++t_allocations;
    if (block)
        t_bytes += static_cast<long>(malloc_usable_size(block));
    return block;
}

}  // namespace

extern "C" {

void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *ptr, size_t size);
void __libc_free(void *ptr);

void *malloc(size_t size) noexcept { return counted(__libc_malloc(size)); }

void *calloc(size_t count, size_t size) noexcept { return counted(__libc_calloc(count, size)); }

void *realloc(void *ptr, size_t size) noexcept
{
    const long before = ptr ? static_cast<long>(malloc_usable_size(ptr)) : 0;
    void *block = __libc_realloc(ptr, size);
    // A failed resize leaves the old block where it was.
    if (block || !size)
        t_bytes -= before;
    return counted(block);
}

void free(void *ptr) noexcept
{
    if (ptr)
        t_bytes -= static_cast<long>(malloc_usable_size(ptr));
    __libc_free(ptr);
}

}  // extern "C"
#endif

namespace vorl::bench {

namespace {

// The calls into the C allocator and the blocks taken from the kernel's pools.
long allocations_so_far() { return t_allocations + static_cast<long>(vorl::system::pool::taken_by_this_thread()); }

}  // namespace

AllocationCount::AllocationCount() : start_(allocations_so_far()) {}

void AllocationCount::report(benchmark::State &state) const
{
    if (VORL_COUNT_ALLOCATIONS)
        state.counters["allocations"] = static_cast<double>(allocations_so_far() - start_);
}

bool counts_bytes() { return VORL_COUNT_ALLOCATIONS; }

long held_bytes() { return t_bytes + static_cast<long>(vorl::system::pool::usage().block_bytes); }

void tidy_freed_blocks()
{
    void *large = std::malloc(4096);
    benchmark::DoNotOptimize(large);
    std::free(large);
}

}  // namespace vorl::bench
