// hashtab_bench.cpp: hash-table lookups of symbol keys at the smallest common and the largest slot
// counts, with slot lists locked and read-only, and the heap growth over the loop (which must stay 0:
// lookups allocate nothing).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/core/init.h"
#include "vorl/symbol.h"

namespace {

long long heap_in_use() { return static_cast<long long>(mallinfo2().uordblks); }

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
    const long long before = heap_in_use();
    for (auto _ : state) {
        hashtab_lookuplong(x, keys[next], &value);
        benchmark::DoNotOptimize(value);
        if (++next == keys.size())
            next = 0;
    }
    const long long after = heap_in_use();
    state.counters["heap_growth"] = static_cast<double>(after - before);
    state.counters["lookups_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    object_free(x);
}
BENCHMARK(BM_hashtab_lookup)->ArgNames({"slots", "readonly"})->ArgsProduct({{59, 12503}, {0, 1}});

}  // namespace
