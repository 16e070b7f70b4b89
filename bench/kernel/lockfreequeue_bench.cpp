// lockfreequeue_bench.cpp: items handed from the benchmark's thread to a consumer thread through the
// lock-free queue; each iteration is one push on this side matched by one pop on the other, so
// "pairs_per_s" is the rate of completed hand-overs. range(0): the queue's capacity.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "alloc_count.h"
#include "vorl/lockfreequeue.h"

namespace {

void BM_lockfreequeue_spsc(benchmark::State &state)
{
    lockfreequeue *q = lockfreequeue_new(state.range(0), sizeof(int64_t));
    std::atomic<bool> producing{true};
    std::atomic<int64_t> popped{0};
    std::thread consumer([&] {
        int64_t item = 0, count = 0;
        while (producing.load(std::memory_order_acquire) || !lockfreequeue_isempty(q)) {
            if (lockfreequeue_pop(q, &item) == LOCKFREEQUEUE_DONE)
                ++count;
        }
        popped.store(count, std::memory_order_release);
    });
    const vorl::bench::AllocationCount allocations;
    int64_t next = 0;
    for (auto _ : state) {
        while (lockfreequeue_push(q, &next) != LOCKFREEQUEUE_DONE) {
        }
        ++next;
    }
    allocations.report(state);
    producing.store(false, std::memory_order_release);
    consumer.join();
    if (popped.load(std::memory_order_acquire) != next)
        state.SkipWithError("the consumer missed items");
    state.counters["pairs_per_s"] = benchmark::Counter(static_cast<double>(next), benchmark::Counter::kIsRate);
    lockfreequeue_free(q);
}
BENCHMARK(BM_lockfreequeue_spsc)->ArgName("capacity")->Arg(32)->Arg(1024)->UseRealTime();

}  // namespace
