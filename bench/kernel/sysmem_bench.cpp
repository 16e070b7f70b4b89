// sysmem_bench.cpp: what the guarded pointer block costs over a bare allocation, for small, medium and
// page-sized blocks.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "vorl/sysmem.h"

namespace {

void BM_sysmem_newptr_freeptr(benchmark::State &state)
{
    auto size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void *ptr = sysmem_newptr(size);
        benchmark::DoNotOptimize(ptr);
        sysmem_freeptr(ptr);
    }
}

void BM_malloc_free(benchmark::State &state)
{
    auto size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void *ptr = std::malloc(size);
        benchmark::DoNotOptimize(ptr);
        std::free(ptr);
    }
}

BENCHMARK(BM_sysmem_newptr_freeptr)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_malloc_free)->Arg(16)->Arg(256)->Arg(4096);

}  // namespace
