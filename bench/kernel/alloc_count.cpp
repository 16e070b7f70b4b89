// alloc_count.cpp: malloc, calloc and realloc of this program count their calls on each thread and
// hand them on to the C library's allocator. A thread's own counter keeps the cost to a plain add, so
// the other benchmarks of the program barely notice it. Not under the address or thread sanitizer,
// whose runtimes replace these functions.
#include "alloc_count.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORL_COUNT_ALLOCATIONS 0
#else
#define VORL_COUNT_ALLOCATIONS 1
#endif

namespace {

constinit thread_local long t_allocations = 0;

}  // namespace

#if VORL_COUNT_ALLOCATIONS
extern "C" {

void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *ptr, size_t size);

void *malloc(size_t size) noexcept
{
    ++t_allocations;
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size) noexcept
{
    ++t_allocations;
    return __libc_calloc(count, size);
}

void *realloc(void *ptr, size_t size) noexcept
{
    ++t_allocations;
    return __libc_realloc(ptr, size);
}

}  // extern "C"
#endif

namespace vorl::bench {

AllocationCount::AllocationCount() : start_(t_allocations) {}

void AllocationCount::report(benchmark::State &state) const
{
    if (VORL_COUNT_ALLOCATIONS)
        state.counters["allocations"] = static_cast<double>(t_allocations - start_);
}

}  // namespace vorl::bench
