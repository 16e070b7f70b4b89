// eventcontext_bench.cpp: opening and closing an event context, on 1 and 8 threads, while the pool has
// free slots ("pool": nothing may be allocated) and once another holder has taken all 256 slots
// ("overflow": every record is allocated and freed).
#include <benchmark/benchmark.h>

#include "alloc_count.h"
#include "kernel/sched/eventcontext.h"

namespace {

void begin_end_loop(benchmark::State &state)
{
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eventcontext_begin(3, 0, 0, nullptr));
        eventcontext_end();
    }
    allocations.report(state);
    state.SetItemsProcessed(state.iterations());
}

void BM_eventcontext_pool(benchmark::State &state) { begin_end_loop(state); }

void BM_eventcontext_overflow(benchmark::State &state)
{
    // The first thread holds every pool slot until all threads have finished timing.
    if (state.thread_index() == 0)
        for (int i = 0; i < EVENTCONTEXT_POOLSIZE; ++i)
            eventcontext_begin(0, 0, 0, nullptr);
    begin_end_loop(state);
    if (state.thread_index() == 0)
        for (int i = 0; i < EVENTCONTEXT_POOLSIZE; ++i)
            eventcontext_end();
}

}  // namespace

BENCHMARK(BM_eventcontext_pool)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_eventcontext_overflow)->Threads(1)->Threads(8)->UseRealTime();
