// array_bench.cpp: array values passed by name between array boxes, each figure beside the plain
// computation or message it stands for: 100,000 lists of 100 floats reversed by "array.reverse",
// whose result goes by name to a receiver that takes values, beside std::reverse of a copy of each
// list (items are elements, so the two read per element), with the allocations of the warmed-up loop
// counted, which must be 0: the input's conversion and the scratch block come from the object's
// caches; a million sends of an array's name to a receiver that takes no values, so that the outlet
// casts it to a list each time, beside the same list sent directly; a list of 100 numbers reversed and
// counted by "array.length"; and the same list set into an "array" box and read back with "atoms".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "../kernel/alloc_count.h"
#include "../support/counting_box.h"
#include "../support/value_sink.h"
#include "vorl/attribute.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

constexpr long kCalls = 10000;
constexpr long kElements = 100;
constexpr long kLists = 100000;
constexpr long kCasts = 1000000;

std::vector<atom> numbers()
{
    std::vector<atom> atoms(kElements);
    for (long i = 0; i < kElements; ++i)
        atom_setlong(&atoms[static_cast<size_t>(i)], i);
    return atoms;
}

std::vector<atom> floats()
{
    std::vector<atom> atoms(kElements);
    for (long i = 0; i < kElements; ++i)
        atom_setfloat(&atoms[static_cast<size_t>(i)], 0.5 * static_cast<double>(i));
    return atoms;
}

void BM_ReverseListsOfFloats(benchmark::State &state)
{
    vorl::bench::CountedBox reverse("array.reverse");
    vorl::bench::ValueSink *sink = vorl::bench::value_sink_new();
    outlet_rm(outlet_nth(reverse.box, 0), reverse.counter);
    outlet_add(outlet_nth(reverse.box, 0), sink);
    std::vector<atom> list = floats();
    symbol *const selector = gensym("list");
    typedmess(reverse.box, selector, kElements, list.data());  // the caches grow to their size
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long i = 0; i < kLists; ++i)
            typedmess(reverse.box, selector, kElements, list.data());
        allocations.report(state);
    }
    benchmark::DoNotOptimize(sink->count);
    state.SetItemsProcessed(state.iterations() * kLists * kElements);
    outlet_rm(outlet_nth(reverse.box, 0), sink);
    object_free(&sink->ob);
}
BENCHMARK(BM_ReverseListsOfFloats)->Unit(benchmark::kMillisecond);

void BM_StdReverseOfACopy(benchmark::State &state)
{
    const std::vector<atom> list = floats();
    std::vector<atom> copy(kElements);
    for (auto _ : state) {
        for (long i = 0; i < kLists; ++i) {
            std::copy(list.begin(), list.end(), copy.begin());
            std::reverse(copy.begin(), copy.end());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kLists * kElements);
}
BENCHMARK(BM_StdReverseOfACopy)->Unit(benchmark::kMillisecond);

// An "array" box holding the list; send(outlet, name, list) goes out of its left outlet to the
// counting sink, which takes no values, a million times.
template <typename Send>
void from_an_array_box(benchmark::State &state, Send send)
{
    vorl::bench::CountedBox box("array");
    std::vector<atom> list = floats();
    typedmess(inlet_nth(box.box, 1), gensym("list"), kElements, list.data());
    symbol *name = object_attr_getsym(box.box, gensym("name"));
    for (auto _ : state)
        for (long i = 0; i < kCasts; ++i)
            send(outlet_nth(box.box, 0), name, list);
    benchmark::DoNotOptimize(box.counter->count);
    state.SetItemsProcessed(state.iterations() * kCasts);
}

void BM_ArrayCastToAList(benchmark::State &state)
{
    from_an_array_box(state, [](outlet *out, symbol *name, std::vector<atom> &) { outlet_array(out, name); });
}
BENCHMARK(BM_ArrayCastToAList)->Unit(benchmark::kMillisecond);

void BM_TheSameListSentDirectly(benchmark::State &state)
{
    from_an_array_box(state, [](outlet *out, symbol *, std::vector<atom> &list) {
        outlet_list(out, nullptr, kElements, list.data());
    });
}
BENCHMARK(BM_TheSameListSentDirectly)->Unit(benchmark::kMillisecond);

void BM_ReverseThenLength(benchmark::State &state)
{
    vorl::bench::CountedBox length("array.length");
    vorl::bench::CountedBox reverse("array.reverse");
    outlet_rm(outlet_nth(reverse.box, 0), reverse.counter);
    outlet_add(outlet_nth(reverse.box, 0), length.box);
    std::vector<atom> list = numbers();
    for (auto _ : state)
        for (long i = 0; i < kCalls; ++i)
            typedmess(reverse.box, gensym("list"), kElements, list.data());
    benchmark::DoNotOptimize(length.counter->count);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_ReverseThenLength)->Unit(benchmark::kMillisecond);

void BM_ArraySetThenAtoms(benchmark::State &state)
{
    vorl::bench::CountedBox box("array");
    std::vector<atom> list = numbers();
    for (auto _ : state) {
        for (long i = 0; i < kCalls; ++i) {
            typedmess(inlet_nth(box.box, 1), gensym("list"), kElements, list.data());
            typedmess(box.box, gensym("atoms"), 0, nullptr);
        }
    }
    benchmark::DoNotOptimize(box.counter->count);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_ArraySetThenAtoms)->Unit(benchmark::kMillisecond);

}  // namespace
