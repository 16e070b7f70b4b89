// buffers_bench.cpp: message text read into a message buffer (bytes/s), the evaluation of 10,000
// messages to a bound receiver (messages/s), and atom lists built from a format into a caller's array.
#include <benchmark/benchmark.h>

#include <string>

#include "../support/message_sink.h"
#include "alloc_count.h"
#include "vorl/atomformat.h"
#include "vorl/binbuf.h"
#include "vorl/symbol.h"

namespace {

// Times parsing, evaluation and atom formatting in separate loops. The first two share one text of
// message_count messages for the sink "benchsink", which kernel_up binds beforehand so that
// evaluated messages find a receiver. The parse loop times binbuf_text itself, while the
// evaluation loop parses once during set-up and runs the same buffer on every pass.
constexpr long message_count = 10000;

void kernel_up() { vorl::bench::bind_message_sink("benchsink"); }

std::string message_text() { return vorl::bench::message_sink_text("benchsink", message_count); }

void BM_binbuf_text(benchmark::State &state)
{
    kernel_up();
    const std::string text = message_text();
    binbuf *b = binbuf_new();
    char *t = const_cast<char *>(text.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(binbuf_text(b, &t, static_cast<long>(text.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    freeobject(reinterpret_cast<object *>(b));
}
BENCHMARK(BM_binbuf_text);

void BM_binbuf_eval(benchmark::State &state)
{
    kernel_up();
    const std::string text = message_text();
    binbuf *b = binbuf_new();
    char *t = const_cast<char *>(text.data());
    // Parsed before the allocation count and the timed loop start, so neither includes the cost of
    // reading the text.
    binbuf_text(b, &t, static_cast<long>(text.size()));
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(binbuf_eval(b, 0, nullptr, nullptr));
    allocations.report(state);
    // A pass evaluates the whole buffer, so passes are scaled by message_count: 50 passes in one
    // second give 500,000 messages/s.
    state.counters["messages_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * message_count), benchmark::Counter::kIsRate);
    freeobject(reinterpret_cast<object *>(b));
}
BENCHMARK(BM_binbuf_eval)->Unit(benchmark::kMillisecond);

void BM_atom_setformat(benchmark::State &state)
{
    kernel_up();
    symbol *s = gensym("name");
    atom out[8];
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        // The call gets ac and av by address and may change them, so each pass offers all 8 atoms
        // of out again.
        long ac = 8;
        atom *av = out;
        benchmark::DoNotOptimize(atom_setformat(&ac, &av, "lsfd", 3, s, 1.5, 2.5));
    }
    allocations.report(state);
    state.counters["calls_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_atom_setformat);

}  // namespace
