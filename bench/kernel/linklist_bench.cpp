// linklist_bench.cpp: appending a million items to a list, and walking a list of a million items
// (which releases and takes the lock around every call), with a mutex and with a read-write lock.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "kernel/containers/linklist_internal.h"
#include "kernel/core/init.h"

namespace {

constexpr long million = 1000000;

_linklist *new_list(long locktype)
{
    vorl_core_init_base();
    linklist_initclass();
    _linklist *x = linklist_new_locktype(locktype);
    linklist_flags(x, 2);
    return x;
}

void *item(long n) { return reinterpret_cast<void *>(static_cast<intptr_t>(n + 1)); }

void append_million(_linklist *x)
{
    for (long n = 0; n < million; ++n)
        linklist_append(x, item(n));
}

void BM_linklist_append_1M(benchmark::State &state)
{
    // The first million elements take fresh pages from the system, which later rounds reuse; that
    // first round alone would take as long as twenty others.
    _linklist *warm_up = new_list(state.range(0));
    append_million(warm_up);
    object_free(warm_up);
    for (auto _ : state) {
        state.PauseTiming();
        _linklist *x = new_list(state.range(0));
        state.ResumeTiming();
        append_million(x);
        state.PauseTiming();
        object_free(x);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * million);
}

long add(void *item, void *sum)
{
    *static_cast<long *>(sum) += reinterpret_cast<intptr_t>(item);
    return 0;
}

void BM_linklist_funall_1M(benchmark::State &state)
{
    _linklist *x = new_list(state.range(0));
    append_million(x);
    for (auto _ : state) {
        long sum = 0;
        linklist_funall(x, add, &sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * million);
    object_free(x);
}

BENCHMARK(BM_linklist_append_1M)->ArgName("locktype")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_linklist_funall_1M)->ArgName("locktype")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
