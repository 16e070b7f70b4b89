// hashtab_bench.cpp: hash-table lookups of symbol keys at the smallest common and the largest slot
// counts, with slot lists locked and read-only, and the allocations made by the lookups (there must
// be none).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_count.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/core/init.h"
#include "vorl/symbol.h"

namespace {

// A table of range(0) slots holding as many symbol keys; range(1) nonzero makes its slot lists lockless.
void BM_hashtab_lookup(benchmark::State &state)
{
    vorl_core_init_base();
    linklist_initclass();
    hashtab_initclass();
    const long slots = state.range(0);
    _hashtab *x = hashtab_new(slots);
    hashtab_readonly(x, state.range(1));
    std::vector<symbol *> keys;
    for (long i = 0; i < slots; ++i) {
        keys.push_back(gensym(("bench-hashtab-key-" + std::to_string(i)).c_str()));
        hashtab_storelong(x, keys.back(), i);
    }

    std::size_t next = 0;
    long value = 0;
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        hashtab_lookuplong(x, keys[next], &value);
        benchmark::DoNotOptimize(value);
        if (++next == keys.size())
            next = 0;
    }
    allocations.report(state);
    state.counters["lookups_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    object_free(x);
}
BENCHMARK(BM_hashtab_lookup)->ArgNames({"slots", "readonly"})->ArgsProduct({{59, 12503}, {0, 1}});

}  // namespace
