// string_bench.cpp: a million appends of one character to one string, without and with its lock, as
// a text is built piece by piece. The growth rule adds a fixed step (the bytes appended plus 512) to
// the block, not a share of it, so the text is moved once per 513 appends here and each move copies
// all of it; the allocations counter shows how many moves a round made.
#include <benchmark/benchmark.h>

#include "alloc_count.h"
#include "kernel/containers/string_object_internal.h"
#include "../support/kernel_up.h"

namespace {

constexpr long million = 1000000;

void append_million(_string *x)
{
    for (long n = 0; n < million; ++n)
        string_append(x, "x");
}

// range(0) nonzero: the string is thread-safe and every append takes its write lock.
void BM_string_append_1M(benchmark::State &state)
{
    vorl::bench::kernel_up();
    // The first round takes every block fresh from the system, page by page; the C allocator keeps
    // blocks of these sizes for reuse only after it has seen one freed.
    _string *warm_up = string_new(nullptr);
    append_million(warm_up);
    object_free(warm_up);
    for (auto _ : state) {
        state.PauseTiming();
        _string *x = state.range(0) ? string_new_lock(nullptr) : string_new(nullptr);
        const vorl::bench::AllocationCount allocations;
        state.ResumeTiming();
        append_million(x);
        state.PauseTiming();
        benchmark::DoNotOptimize(x->length);
        allocations.report(state);
        object_free(x);
        state.ResumeTiming();
    }
    state.counters["appends_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * million), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_string_append_1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
