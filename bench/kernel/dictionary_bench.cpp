// dictionary_bench.cpp: dictionary lookups (getlong) in small and large dictionaries, locked and
// read-only; appends of new keys; what dictionaries cost in memory; and appends to atom arrays, per
// atom.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "../support/kernel_up.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/symbol.h"

namespace {

std::vector<symbol *> bench_keys(long count)
{
    std::vector<symbol *> keys;
    for (long i = 0; i < count; ++i)
        keys.push_back(gensym(("bench-dictionary-key-" + std::to_string(i)).c_str()));
    return keys;
}

// range(0) keys; range(1) nonzero puts the dictionary in read-only mode.
void BM_dictionary_getlong(benchmark::State &state)
{
    vorl::bench::kernel_up();
    const std::vector<symbol *> keys = bench_keys(state.range(0));
    _dictionary *d = dictionary_new();
    for (std::size_t i = 0; i < keys.size(); ++i)
        dictionary_appendlong(d, keys[i], static_cast<long>(i));
    dictionary_readonly(d, state.range(1));
    std::size_t next = 0;
    long value = 0;
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        dictionary_getlong(d, keys[next], &value);
        benchmark::DoNotOptimize(value);
        if (++next == keys.size())
            next = 0;
    }
    allocations.report(state);
    state.counters["getlong_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    object_free(d);
}
BENCHMARK(BM_dictionary_getlong)->ArgNames({"keys", "readonly"})->ArgsProduct({{10, 10000}, {0, 1}});

// New keys appended to a dictionary that is freed and made again every 10000 keys.
void BM_dictionary_appendlong(benchmark::State &state)
{
    vorl::bench::kernel_up();
    const std::vector<symbol *> keys = bench_keys(10000);
    _dictionary *d = dictionary_new();
    std::size_t next = 0;
    for (auto _ : state) {
        dictionary_appendlong(d, keys[next], 1);
        if (++next == keys.size()) {
            state.PauseTiming();
            object_free(d);
            d = dictionary_new();
            next = 0;
            state.ResumeTiming();
        }
    }
    state.counters["appends_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    object_free(d);
}
BENCHMARK(BM_dictionary_appendlong);

// What dictionaries cost in memory, counted at the allocator (its rounding included): the bytes of an
// empty dictionary, and the bytes each entry of a long value adds in dictionaries of range(0) keys.
void BM_dictionary_memory(benchmark::State &state)
{
    vorl::bench::kernel_up();
    const std::vector<symbol *> keys = bench_keys(state.range(0));
    std::vector<_dictionary *> made(static_cast<std::size_t>(std::max<long>(1, 100000 / state.range(0))));
    long empty = 0;
    long entries = 0;
    for (auto _ : state) {
        const long start = vorl::bench::held_bytes();
        for (auto &d : made)
            d = dictionary_new();
        const long made_empty = vorl::bench::held_bytes();
        for (_dictionary *d : made)
            for (symbol *key : keys)
                dictionary_appendlong(d, key, 1);
        entries = vorl::bench::held_bytes() - made_empty;
        empty = made_empty - start;
        for (_dictionary *d : made)
            object_free(d);
    }
    if (!vorl::bench::counts_bytes())
        return;
    const auto count = static_cast<double>(made.size());
    state.counters["empty_B"] = static_cast<double>(empty) / count;
    state.counters["per_entry_B"] = static_cast<double>(entries) / (count * static_cast<double>(keys.size()));
}
BENCHMARK(BM_dictionary_memory)->ArgName("keys")->Arg(1)->Arg(8)->Arg(64)->Arg(10000)->Iterations(1);

// One atom appended at a time to an array that is emptied (keeping its storage) every 100000 atoms.
void BM_atomarray_appendatom(benchmark::State &state)
{
    vorl::bench::kernel_up();
    _atomarray *x = atomarray_new(0, nullptr);
    atom a;
    atom_setlong(&a, 7);
    for (auto _ : state) {
        atomarray_appendatom(x, &a);
        if (x->count == 100000)
            atomarray_clear(x);
    }
    state.counters["ns_per_atom"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    object_free(x);
}
BENCHMARK(BM_atomarray_appendatom);

}  // namespace
