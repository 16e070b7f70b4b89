// array_bench.cpp: array values passed by name between array boxes: a list of 100 numbers into
// "array.reverse", whose result "array.length" counts, so that each call converts the input through
// the object's atom cache, runs one operation under its locks and hands the result on by name; and the
// same list set into an "array" box and read back as plain atoms with "atoms".
#include <benchmark/benchmark.h>

#include <vector>

#include "../support/counting_box.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr long kCalls = 10000;
constexpr long kElements = 100;

std::vector<atom> numbers()
{
    std::vector<atom> atoms(kElements);
    for (long i = 0; i < kElements; ++i)
        atom_setlong(&atoms[static_cast<size_t>(i)], i);
    return atoms;
}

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
