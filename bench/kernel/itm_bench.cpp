// itm_bench.cpp: the transport's costs. 10,000 ordinary events at distinct ticks run by a transport on
// a scheduler driven in logical time: the cost per event on the tick path, how far from its own tick
// each event runs ("late_ticks_max", "late_ticks_mean"; a pass runs events up to 3 ticks early) and
// the allocations of the tick path; reading and writing time values (calls per second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "../support/kernel_up.h"
#include "alloc_count.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/itm.h"
#include "kernel/sched/scheduler.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace {

constexpr long event_count = 10000;
constexpr double step = 50.0;  // ms of scheduler time per run

struct Lateness {
    itm *transport = nullptr;
    double max = -1e300;
    double sum = 0.0;
    long runs = 0;
};

Lateness g_lateness;

// The position the transport's source gives now, against the tick the event was set for.
void measure(void *, long, void *)
{
    itm *t = g_lateness.transport;
    const double position = (clock_returntime() - t->reference_time) * t->ticks_per_ms + t->reference_ticks;
    const double late = position - itm_getticks(t);
    g_lateness.max = std::max(g_lateness.max, late);
    g_lateness.sum += late;
    ++g_lateness.runs;
}

void BM_itm_ordinary_events(benchmark::State &state)
{
    vorl::bench::kernel_up();
    itm_initclass();
    scheduler *s = scheduler_new();
    scheduler_is_run_by_pluginterface(s);
    scheduler *previous = scheduler_set(s);
    itm *t = itm_new(gensym("benchtransport"), s, nullptr);
    itm_reference(t);
    object_attr_setfloat(t, gensym("tempo"), 125.0);  // one tick per ms
    g_lateness = Lateness{t};
    std::vector<itmclock *> events;
    for (long i = 0; i < event_count; ++i)
        events.push_back(itmclock_new(nullptr, nullptr, vorl::as_method(measure), nullptr, 0));
    double start = 1000.0;
    std::optional<vorl::bench::AllocationCount> allocations;
    for (auto _ : state) {
        state.PauseTiming();
        scheduler_settime(s, start);
        itm_pause(t);
        itm_seek(t, 0, 0.0, 0.0);
        for (long i = 0; i < event_count; ++i)
            itmclock_set(events[static_cast<size_t>(i)], t, nullptr, static_cast<double>(i + 1));
        itm_resume(t);
        allocations.emplace();
        state.ResumeTiming();
        // A run fires at most the poll throttle of clocks: the time goes forward in steps that each
        // fire fewer, as a timer thread's polls would.
        for (double until = start; until <= start + static_cast<double>(event_count) + step; until += step)
            scheduler_run(s, until);
        start += static_cast<double>(event_count) + 10.0;
    }
    allocations->report(state);
    state.SetItemsProcessed(state.iterations() * event_count);
    state.counters["late_ticks_max"] = g_lateness.max;
    state.counters["late_ticks_mean"] = g_lateness.runs ? g_lateness.sum / static_cast<double>(g_lateness.runs) : 0.0;
    state.counters["events_run"] = static_cast<double>(g_lateness.runs) / static_cast<double>(state.iterations());
    for (itmclock *c : events)
        itmclock_free(c);
    itm_dereference(t);
    scheduler_set(previous == g_global_scheduler ? nullptr : previous);
    object_free(s);
}
BENCHMARK(BM_itm_ordinary_events)->Unit(benchmark::kMillisecond);

std::vector<std::vector<atom>> time_texts()
{
    auto sym = [](const char *text) {
        atom a;
        atom_setsym(&a, gensym(text));
        return a;
    };
    auto num = [](double value) {
        atom a;
        atom_setfloat(&a, value);
        return a;
    };
    return {{sym("4n")}, {sym("1.2.240")}, {sym("0:0:1.500")}, {num(500), sym("ms")}, {num(1), num(2), num(240)},
            {num(441), sym("samples")}};
}

void BM_itm_parse(benchmark::State &state)
{
    vorl::bench::kernel_up();
    itm_initclass();
    itm *t = itm_getglobal();
    std::vector<std::vector<atom>> texts = time_texts();
    size_t i = 0;
    for (auto _ : state) {
        std::vector<atom> &av = texts[i];
        double ticks = 0;
        double ms = 0;
        symbol *unit = nullptr;
        itm_bbu bbu{};
        char valid = 0;
        benchmark::DoNotOptimize(
            itm_parse(t, static_cast<long>(av.size()), av.data(), 0x1, &ticks, &ms, &unit, &bbu, &valid));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_itm_parse);

void BM_itm_format(benchmark::State &state)
{
    vorl::bench::kernel_up();
    itm_initclass();
    itm *t = itm_getglobal();
    const std::vector<symbol *> units = {gensym("hh:mm:ss"), gensym("bbu"), gensym("notevalues"),
                                         gensym("ms"), gensym("ticks"), gensym("samples")};
    atom out[5];
    size_t i = 0;
    for (auto _ : state) {
        long ac = 5;
        atom *av = out;
        benchmark::DoNotOptimize(itm_format(t, 0x1, units[i], &ac, &av, 1500.0, 720.0));
        i = (i + 1) % units.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_itm_format);

}  // namespace
