// object_bench.cpp: making and freeing objects in pairs, for a class without and with a free function.
#include <benchmark/benchmark.h>

#include "../support/kernel_up.h"
#include "vorl/class.h"

namespace {

// Times one allocation and one free per iteration, with a single object alive at a time. Both
// benchmarks share one loop and differ only in the free function given to the class, so their
// difference is what calling it adds.
struct Small {
    object ob;
    long fields[4];
};

void *free_small(Small *x)
{
    // Reading a field through DoNotOptimize gives the free function work that the compiler must
    // keep.
    benchmark::DoNotOptimize(x->fields[0]);
    return nullptr;
}

void alloc_free_pairs(benchmark::State &state, method free_fn)
{
    vorl::bench::kernel_up();
    vorlclass *c = class_new("bench_small", nullptr, free_fn, sizeof(Small), nullptr, 0);
    for (auto _ : state) {
        void *x = object_alloc(c);
        benchmark::DoNotOptimize(x);
        object_free(x);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_object_alloc_free(benchmark::State &state) { alloc_free_pairs(state, nullptr); }
void BM_object_alloc_free_with_free_function(benchmark::State &state)
{
    alloc_free_pairs(state, reinterpret_cast<method>(free_small));
}

BENCHMARK(BM_object_alloc_free);
BENCHMARK(BM_object_alloc_free_with_free_function);

}  // namespace
