// gensym_bench.cpp: interning speed: lookups of existing names on one and on eight threads, with the
// heap growth over the loop (which must stay 0: lookups allocate nothing), and the making of new symbols.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "vorl/symbol.h"

namespace {

const char *const existing_names[] = {
    "bang",
    "bench-twenty-bytes-1",
    "obj:3f2a9c41-7e5d-4b8a-9c1f-2d6e8b0a4c77",
};

// Holds the benchmark's threads together around the heap readings, so that no other thread's set-up
// or shut-down falls between them.
class SpinBarrier {
public:
    void arrive_and_wait(int threads)
    {
        const int generation = generation_.load(std::memory_order_acquire);
        if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == threads) {
            arrived_.store(0, std::memory_order_relaxed);
            generation_.fetch_add(1, std::memory_order_release);
            return;
        }
        while (generation_.load(std::memory_order_acquire) == generation) {
        }
    }

private:
    std::atomic<int> arrived_{0};
    std::atomic<int> generation_{0};
};

SpinBarrier s_barrier;

long long heap_in_use() { return static_cast<long long>(mallinfo2().uordblks); }

void BM_gensym_existing(benchmark::State &state)
{
    vorl_core_init_base();
    const char *name = existing_names[state.range(0)];
    const bool reporter = state.thread_index() == 0;
    gensym(name);
    if (reporter)
        state.SetLabel(name);
    s_barrier.arrive_and_wait(state.threads());
    const long long before = reporter ? heap_in_use() : 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(gensym(name));
    const long long after = reporter ? heap_in_use() : 0;
    s_barrier.arrive_and_wait(state.threads());
    if (reporter)
        state.counters["heap_growth"] = static_cast<double>(after - before);
}
BENCHMARK(BM_gensym_existing)->DenseRange(0, 2)->Threads(1)->Threads(8);

std::atomic<long> s_run{0};

void BM_gensym_new(benchmark::State &state)
{
    vorl_core_init_base();
    // Names unique to this run, made before timing starts.
    const long run = s_run.fetch_add(1);
    std::vector<std::string> names;
    names.reserve(state.max_iterations);
    for (benchmark::IterationCount i = 0; i < state.max_iterations; ++i)
        names.push_back("bench-new-" + std::to_string(run) + "-" + std::to_string(i));
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(gensym(names[next++].c_str()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_gensym_new)->Iterations(200000);

}  // namespace
