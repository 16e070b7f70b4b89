// dictionary_copy_bench.cpp: cloning a dictionary of 10,000 entries with nested dictionaries and
// lists, and comparing two such equal dictionaries.
#include <benchmark/benchmark.h>

#include <string>

#include "kernel/dictionary/dictionary_internal.h"
#include "../support/kernel_up.h"
#include "vorl/symbol.h"

namespace {

// Times the cloning and the comparison of dictionaries built by nested_dictionary, which gives the
// same content on every call. The clone benchmark copies one such dictionary and frees each copy
// off the clock; the compare benchmark builds two and expects a result of 0. Both count kEntries
// top-level entries per pass, so the contents of nested dictionaries and lists add time but no
// items.
constexpr long kEntries = 10000;

// Numbers, names and lists, with a small nested dictionary in every tenth entry.
_dictionary *nested_dictionary()
{
    _dictionary *d = dictionary_new();
    for (long i = 0; i < kEntries; ++i) {
        symbol *key = gensym(("bench-copy-key-" + std::to_string(i)).c_str());
        // The last digit of i picks the kind of value: of 10,000 entries, 1,000 are nested
        // dictionaries, 2,000 lists, 1,000 symbols, 1,000 floats and 5,000 longs. Entry 20 nests n
        // = 20, f = 10.0 and s = its own key; entry 21 is the list 21, 7.0, key.
        switch (i % 10) {
        case 0: {
            _dictionary *inner = dictionary_new();
            dictionary_appendlong(inner, gensym("n"), i);
            dictionary_appendfloat(inner, gensym("f"), 0.5 * double(i));
            dictionary_appendsym(inner, gensym("s"), key);
            dictionary_appenddictionary(d, key, &inner->ob);
            break;
        }
        case 1:
        case 2: {
            atom list[3];
            atom_setlong(&list[0], i);
            atom_setfloat(&list[1], double(i) / 3.0);
            atom_setsym(&list[2], key);
            dictionary_appendatoms(d, key, 3, list);
            break;
        }
        case 3: dictionary_appendsym(d, key, key); break;
        case 4: dictionary_appendfloat(d, key, double(i) / 7.0); break;
        default: dictionary_appendlong(d, key, i); break;
        }
    }
    return d;
}

void BM_dictionary_clone(benchmark::State &state)
{
    vorl::bench::kernel_up();
    _dictionary *d = nested_dictionary();
    for (auto _ : state) {
        _dictionary *clone = dictionary_clone(d);
        benchmark::DoNotOptimize(clone);
        // Freeing inside the loop keeps at most one clone alive at a time, and the pause leaves
        // its cost out of the result.
        state.PauseTiming();
        object_free(clone);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    object_free(d);
}
BENCHMARK(BM_dictionary_clone)->Unit(benchmark::kMillisecond);

// range(0) nonzero compares lists without regard to order.
void BM_dictionary_compare(benchmark::State &state)
{
    vorl::bench::kernel_up();
    _dictionary *a = nested_dictionary();
    // A second, separately built dictionary makes the comparison work on content rather than on
    // one object against itself. Its floats come from the same expressions, so they match exactly
    // even where a quotient such as 1/3 is rounded.
    _dictionary *b = nested_dictionary();
    long result = 0;
    for (auto _ : state) {
        result = dictionary_compare(a, b, state.range(0));
        benchmark::DoNotOptimize(result);
    }
    // Checked after the loop, on the last pass's result, so the test adds nothing to the timing.
    // Lists are in the same order in both dictionaries, so 0 is expected in either mode.
    if (result != 0)
        state.SkipWithError("equal dictionaries compared different");
    state.SetItemsProcessed(state.iterations() * kEntries);
    object_free(a);
    object_free(b);
}
BENCHMARK(BM_dictionary_compare)->ArgName("unordered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
