// random_bench.cpp: a million draws of "random", made from box text as an object box makes it, into a
// counting sink: integers from its own generator, from the shared classic one, integers within a cycle
// that restarts every 100 draws, and floats. The allocations of each timed loop are counted and must be
// 0.
#include <benchmark/benchmark.h>

#include "../kernel/alloc_count.h"
#include "../support/counting_box.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace {

constexpr long kDraws = 1000000;

void draw(benchmark::State &state, const char *text)
{
    vorl::bench::CountedBox r(text);
    using BangMethod = void *(*)(object *);
    const auto bang = reinterpret_cast<BangMethod>(object_getmethod(r.box, _common_symbols->s_bang));
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long i = 0; i < kDraws; ++i)
            bang(r.box);
        allocations.report(state);
    }
    benchmark::DoNotOptimize(r.counter->count);
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_RandomIntegers(benchmark::State &state) { draw(state, "random 1000 7"); }
BENCHMARK(BM_RandomIntegers)->Unit(benchmark::kMillisecond);

void BM_RandomClassic(benchmark::State &state) { draw(state, "random 1000 7 @classic 1"); }
BENCHMARK(BM_RandomClassic)->Unit(benchmark::kMillisecond);

void BM_RandomCycle(benchmark::State &state) { draw(state, "random 1000 7 @cycle 100"); }
BENCHMARK(BM_RandomCycle)->Unit(benchmark::kMillisecond);

void BM_RandomFloats(benchmark::State &state) { draw(state, "random 1. 7"); }
BENCHMARK(BM_RandomFloats)->Unit(benchmark::kMillisecond);

}  // namespace
