// midiparse_bench.cpp: a million bytes of a MIDI stream through "midiparse", made from its box text
// with a counting sink on all of its outlets: note-ons with running status, control changes, pitch
// bends (as integers and, with "@hires 1", as floats) and program changes. The allocations of each
// timed loop are counted and must be 0.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "kernel/dispatch/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "objects/internals/internals.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatchercontroller.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kBytes = 1000000;

struct sink {
    object ob;
    long count;
};

void sink_int(sink *x, int64_t) { ++x->count; }
void sink_float(sink *x, double) { ++x->count; }
void sink_anything(sink *x, symbol *, long, atom *) { ++x->count; }

vorlclass *sink_class()
{
    static vorlclass *const c = [] {
        vorl::bench::kernel_up();
        qnew_init();
        jpatcher_initclass();
        jpatchercontroller_initclass();
        internals_initclass();
        using vorl::as_method;
        vorlclass *k = class_new("midiparsebenchsink", nullptr, nullptr, sizeof(sink), nullptr, 0);
        class_addmethod(k, as_method(sink_int), "int", AT_LONG, 0);
        class_addmethod(k, as_method(sink_float), "float", AT_FLOAT, 0);
        class_addmethod(k, as_method(sink_anything), "list", AT_VARARGS, 0);
        class_addmethod(k, as_method(sink_anything), "anything", AT_VARARGS, 0);
        return k;
    }();
    return c;
}

// The stream: a pattern of channel messages repeated to a million bytes.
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
    sink *counter = static_cast<sink *>(object_alloc(sink_class()));
    long argc = 0;
    atom *argv = nullptr;
    atom_setparse(&argc, &argv, text);
    object *box = object_new_typed(_common_symbols->s_box, atom_getsym(argv), argc - 1, argv + 1);
    sysmem_freeptr(argv);
    for (int64_t n = 0; n < outlet_count(box); ++n)
        outlet_add(outlet_nth(box, n), counter);
    const std::vector<long> bytes = stream();
    using IntMethod = void *(*)(object *, int64_t);
    const auto fn = reinterpret_cast<IntMethod>(object_getmethod(box, _common_symbols->s_int));
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long b : bytes)
            fn(box, b);
        allocations.report(state);
    }
    benchmark::DoNotOptimize(counter->count);
    state.SetItemsProcessed(state.iterations() * kBytes);
    object_free(box);
    object_free(counter);
}

void BM_MidiparseBytes(benchmark::State &state) { run(state, "midiparse"); }
BENCHMARK(BM_MidiparseBytes)->Unit(benchmark::kMillisecond);

void BM_MidiparseBytesFloatBend(benchmark::State &state) { run(state, "midiparse @hires 1"); }
BENCHMARK(BM_MidiparseBytesFloatBend)->Unit(benchmark::kMillisecond);

}  // namespace
