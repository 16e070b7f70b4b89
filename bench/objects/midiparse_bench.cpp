// midiparse_bench.cpp: a million bytes of a MIDI stream through "midiparse", made from its box text
// with a counting sink on all of its outlets: note-ons with running status, control changes, pitch
// bends (as integers and, with "@hires 1", as floats), program changes and note-offs. The allocations
// of each timed loop are counted and must be 0.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "../kernel/alloc_count.h"
#include "../support/counting_box.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace {

constexpr long kBytes = 1000000;

// A pattern of channel messages repeated to a million bytes.
std::vector<long> stream()
{
    static constexpr long pattern[] = {0x90, 60, 100, 62, 0,  64, 90, 0xB3, 7,  100, 10, 64,
                                       0xE0, 0,  64,  127, 127, 0xC1, 5,  0x80, 60, 64};
    std::vector<long> bytes;
    bytes.reserve(kBytes);
    while (bytes.size() < static_cast<size_t>(kBytes))
        bytes.push_back(pattern[bytes.size() % std::size(pattern)]);
    return bytes;
}

void run(benchmark::State &state, const char *text)
{
    vorl::bench::CountedBox parse(text);
    const std::vector<long> bytes = stream();
    using IntMethod = void *(*)(object *, int64_t);
    const auto fn = reinterpret_cast<IntMethod>(object_getmethod(parse.box, _common_symbols->s_int));
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long b : bytes)
            fn(parse.box, b);
        allocations.report(state);
    }
    benchmark::DoNotOptimize(parse.counter->count);
    state.SetItemsProcessed(state.iterations() * kBytes);
}

void BM_MidiparseBytes(benchmark::State &state) { run(state, "midiparse"); }
BENCHMARK(BM_MidiparseBytes)->Unit(benchmark::kMillisecond);

void BM_MidiparseBytesFloatBend(benchmark::State &state) { run(state, "midiparse @hires 1"); }
BENCHMARK(BM_MidiparseBytesFloatBend)->Unit(benchmark::kMillisecond);

}  // namespace
