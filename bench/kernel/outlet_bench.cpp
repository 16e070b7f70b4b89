// outlet_bench.cpp: box-to-box deliveries through outlets: an int passed along a chain of 1,000 relays
// (typed, untyped, and as a whole message), and one message fanned out to 16 or 100 targets. Each
// reports deliveries per second and the allocations of its loop (which must be 0). The traced ones
// run the same sends with debugging on. The peer_ ones are the topologies the peer harness times
// (a chain of N relays whose last outlet is open; one bang outlet fanned out to K receivers that
// each send on an open outlet), and the fixed cost of one send on an unconnected outlet.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_count.h"
#include "../support/kernel_up.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

struct Relay {
    object ob;
    outlet *out;
    int64_t total;
};

void *relay_int(Relay *x, int64_t n) { return outlet_int(x->out, n); }
void *relay_bang(Relay *x) { return outlet_bang(x->out); }
void *relay_anything(Relay *x, symbol *s, long ac, atom *av) { return outlet_anything(x->out, s, ac, av); }
void *sink_int(Relay *x, int64_t n)
{
    x->total += n;
    return nullptr;
}
void *sink_bang(Relay *x)
{
    ++x->total;
    return nullptr;
}
void *sink_anything(Relay *x, symbol *, long ac, atom *)
{
    x->total += ac;
    return nullptr;
}

vorlclass *relay_class()
{
    static vorlclass *const c = [] {
        vorl::bench::kernel_up();
        vorlclass *made = class_new("bench_relay", nullptr, nullptr, sizeof(Relay), nullptr, 0);
        class_addmethod(made, as_method(relay_int), "int", AT_LONG, 0);
        class_addmethod(made, as_method(relay_bang), "bang", 0);
        class_addmethod(made, as_method(relay_anything), "anything", AT_VARARGS, 0);
        return made;
    }();
    return c;
}

vorlclass *sink_class()
{
    static vorlclass *const c = [] {
        relay_class();
        vorlclass *made = class_new("bench_sink", nullptr, nullptr, sizeof(Relay), nullptr, 0);
        class_addmethod(made, as_method(sink_int), "int", AT_LONG, 0);
        class_addmethod(made, as_method(sink_bang), "bang", 0);
        class_addmethod(made, as_method(sink_anything), "anything", AT_VARARGS, 0);
        return made;
    }();
    return c;
}

Relay *new_relay(const char *type)
{
    auto *x = static_cast<Relay *>(object_alloc(relay_class()));
    x->out = outlet_new(x, type);
    return x;
}

// A chain of relays, each sending on through an outlet of the given type, ending in a sink, or with
// the last relay's outlet left open.
struct Chain {
    std::vector<Relay *> relays;
    Relay *sink = nullptr;

    Chain(long length, const char *type, bool open_end = false)
    {
        for (long i = 0; i < length; ++i)
            relays.push_back(new_relay(type));
        for (long i = 0; i + 1 < length; ++i)
            outlet_add(relays[i]->out, relays[i + 1]);
        if (open_end)
            return;
        sink = static_cast<Relay *>(object_alloc(sink_class()));
        outlet_add(relays.back()->out, sink);
    }
    ~Chain()
    {
        for (Relay *x : relays)
            freeobject(&x->ob);
        if (sink)
            freeobject(&sink->ob);
    }
};

// One outlet connected to `fan` sinks, or to `fan` relays whose own outlets of the same type are open.
struct Fan {
    Relay *source;
    std::vector<Relay *> sinks;

    Fan(long fan, const char *type, bool relays = false)
    {
        source = new_relay(type);
        for (long i = 0; i < fan; ++i) {
            sinks.push_back(relays ? new_relay(type) : static_cast<Relay *>(object_alloc(sink_class())));
            outlet_add(source->out, sinks.back());
        }
    }
    ~Fan()
    {
        freeobject(&source->ob);
        for (Relay *x : sinks)
            freeobject(&x->ob);
    }
};

void report(benchmark::State &state, const vorl::bench::AllocationCount &allocations, long per_iteration)
{
    allocations.report(state);
    state.counters["deliveries_per_s"] = benchmark::Counter(static_cast<double>(state.iterations() * per_iteration),
                                                            benchmark::Counter::kIsRate);
}

// range(0): 1 for a typed "int" chain, 0 for an untyped one; range(1): the chain's length.
void BM_chain_int(benchmark::State &state)
{
    const long length = state.range(1);
    Chain chain(length, state.range(0) ? "int" : nullptr);
    outlet *head = chain.relays.front()->out;
    vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        outlet_int(head, 1);
    report(state, allocations, length);
}
BENCHMARK(BM_chain_int)->Args({1, 1000})->Args({0, 1000})->Args({1, 100})->ArgNames({"typed", "length"});

void BM_chain_anything(benchmark::State &state)
{
    constexpr long length = 1000;
    Chain chain(length, nullptr);
    outlet *head = chain.relays.front()->out;
    symbol *foo = gensym("foo");
    atom arg{};
    atom_setlong(&arg, 1);
    vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        outlet_anything(head, foo, 1, &arg);
    report(state, allocations, length);
}
BENCHMARK(BM_chain_anything);

void BM_fanout_int(benchmark::State &state)
{
    Fan fan(state.range(0), "int");
    vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        outlet_int(fan.source->out, 1);
    report(state, allocations, state.range(0));
}
BENCHMARK(BM_fanout_int)->Arg(16)->Arg(100);

void BM_fanout_bang(benchmark::State &state)
{
    Fan fan(state.range(0), "bang");
    vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        outlet_bang(fan.source->out);
    report(state, allocations, state.range(0));
}
BENCHMARK(BM_fanout_bang)->Arg(16)->Arg(100);

// The peer's chain: a driver outlet sends an int into relay 1 of N; each relay sends it on, the last
// one through an open outlet. N deliveries per iteration.
void BM_peer_chain(benchmark::State &state)
{
    const long length = state.range(0);
    Chain chain(length, "int", true);
    Relay *driver = new_relay("int");
    outlet_add(driver->out, chain.relays.front());
    vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        outlet_int(driver->out, 1);
    report(state, allocations, length);
    freeobject(&driver->ob);
}
BENCHMARK(BM_peer_chain)->Arg(1)->Arg(10)->Arg(100)->Arg(990)->ArgName("N");

// The peer's fan-out: one bang outlet to K receivers, each of which sends a bang on an open outlet.
// K deliveries per iteration.
void BM_peer_fanout(benchmark::State &state)
{
    Fan fan(state.range(0), "bang", true);
    vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        outlet_bang(fan.source->out);
    report(state, allocations, state.range(0));
}
BENCHMARK(BM_peer_fanout)->Arg(100)->Arg(1000)->ArgName("K");

// The fixed cost of a send: a bang on an outlet with no connections; the time per iteration is the
// cost of one send.
void BM_send_unconnected(benchmark::State &state)
{
    Relay *x = new_relay("bang");
    vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(outlet_bang(x->out));
    allocations.report(state);
    freeobject(&x->ob);
}
BENCHMARK(BM_send_unconnected);

// With debugging on and no patcher to stop in: every send is recorded on the message stack and each
// target shown to the debugger. range(0): 1 for a chain of 1,000 typed relays, 0 for a fan of 100.
void BM_traced_int(benchmark::State &state)
{
    const bool chained = state.range(0) != 0;
    Chain chain(chained ? 1000 : 1, "int");
    Fan fan(chained ? 1 : 100, "int");
    outlet *head = chained ? chain.relays.front()->out : fan.source->out;
    g_vorl_trace = 1;
    for (auto _ : state)
        outlet_int(head, 1);
    g_vorl_trace = 0;
    state.counters["deliveries_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * (chained ? 1000 : 100)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_traced_int)->Arg(1)->Arg(0)->ArgName("chain");

}  // namespace
