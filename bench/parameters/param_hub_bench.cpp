// param_hub_bench.cpp: what moving a value through a parameter costs.
// - A parameter set reaching its owner and two listeners: object_parameter_value_set on a box's
//   parameter (range 0..127, exponent 2, no speed limit), the value clipped, made linear, ticked out,
//   curved back into the box, the record's two clients told; against Pd 0.53 (in the same run) sending
//   the same clipped float, made linear and curved back with [expr], through [s cut] to two [r cut].
//   Both are timed per 1000 sets; Pd times 10^6 sets inside its patch ([realtime]) and is started once
//   per iteration.
// - A host's automation: 10^6 "setautomationvalue" from four threads onto eight parameters, each
//   thread ticking the hub after every 100 of its sets; against the toolkit's
//   AudioParameterFloat::setValueNotifyingHost from four threads with one listener. The one-thread form
//   of each counts what the set allocates.
// - The floors of both: the work the parameter system is asked to do for one set, written straight onto
//   the kernel's calls on the same boxes, records and hub: the lookups, the parameter contexts, the
//   conversions, the hub's lock and array read, the scheduler time, the value written into the box
//   through its own setter with the box's clients told, the automation record to the parameter's
//   clients, one change-buffer entry, and the value read back; the host's floor is reached by name and
//   its tick announces each queued parameter to the hub's clients.
#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../kernel/alloc_count.h"
#include "hub_bench_patcher.h"
#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/object/object_parameter.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loadbang.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::bench::parameters;

// 1000 sets of one box's parameter per iteration through set(box, hub, real), with two listeners on
// the parameter; each set must reach the box and both listeners.
template <class Set>
void time_sets(benchmark::State &state, Set set, const char *label)
{
    HubPatcher hp(1);
    if (!hp.ready()) {
        state.SkipWithError("the parameter did not register with a hub");
        return;
    }
    object *box = hp.boxes[0];
    _param_object *r = vorl::parameters::record_of(box);
    auto *first = static_cast<HubBenchListener *>(object_alloc(g_listener_class));
    auto *second = static_cast<HubBenchListener *>(object_alloc(g_listener_class));
    object_attach_byptr_register(&first->ob, &r->ob, _common_symbols->s_nobox);
    object_attach_byptr_register(&second->ob, &r->ob, _common_symbols->s_nobox);
    // Both are automation clients: the record hands them the automation of every set.
    object_method(&r->ob, gensym("parameter_autoclient_add"));
    object_method(&r->ob, gensym("parameter_autoclient_add"));
    long sets = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i, ++sets)
            set(box, hp.hub, static_cast<double>(i % 200) - 30);
    const double last = static_cast<double>(999 % 200) - 30;
    if (std::abs(reinterpret_cast<HubBenchBox *>(box)->value - std::clamp(last, 0.0, 127.0)) > 1e-6 ||
        first->heard < sets || second->heard < sets)
        state.SkipWithError("a set did not reach the box and both listeners");
    state.SetLabel(label);
    object_free(first);
    object_free(second);
}

void BM_parameter_set(benchmark::State &state)
{
    time_sets(
        state,
        [](object *box, _param_hub *, double real) {
            double normalized = 0;
            object_parameter_value_set(box, 1, &normalized, &real, 1);
        },
        "1000 sets, owner and two listeners");
}
BENCHMARK(BM_parameter_set);

// The record passed to a parameter's clients with "param_automate".
struct FloorAutomation {
    double time;
    int64_t index;
    float value;
    double duration;
    double extra;
};

// One change-buffer entry per parameter, as the hub keeps them.
struct FloorQueue {
    std::vector<param_notify_entry> entries;
    long count = 0;
};

// What the Parts ask of one value arriving at a parameter that a host automates (or the box itself sets):
// the hub's lock and its array read by host index, the value clamped and stepped, the scheduler time, the
// ramp set, a setting context, the value curved and written into the box through its own setter inside
// the write contexts with the box's clients told of its value attribute, the automation record to the
// parameter's clients, and one change-buffer entry.
void floor_automate(_param_hub *hub, long index, double value, FloorQueue &queue)
{
    static symbol *const param_automate = g_parameter_symbols.param_automate;
    std::lock_guard hold(*hub->notify_lock);
    _param_object *r = hub->current->active[static_cast<size_t>(index)];
    value = param_object_clip_and_step(r, value);
    double now = 0;
    object_getftime(r, &now);
    param_utils_set_rampstate(&r->automation_ramp, r->parameter_automation_value, value, now, 0);
    r->automation_ramp.rate = 0;
    r->parameter_automation_value = r->parameter_zarnval = value;
    eventcontext_begin(k_param_context_kind, 0, k_param_tick | k_param_notify, r);
    const double span = r->parameter_mmax - r->parameter_mmin;
    atom curved;
    atom_setfloat(&curved,
                  r->parameter_mmin + span * std::pow((value - r->parameter_mmin) / span, r->parameter_exponent));
    eventcontext_begin(k_param_context_kind, 0, k_param_write | k_param_notify, r);
    eventcontext_begin(k_param_context_kind, 0, k_param_convert | k_param_notify, r);
    object_setvalueof_ext(r->owner, 1, &curved, r);
    eventcontext_end();
    eventcontext_end();
    object_notify(r->owner, _common_symbols->s_attr_modified, param_object_get_valueof(r));
    eventcontext_end();
    FloorAutomation record{now, index, static_cast<float>(value), 0, 0};
    object_notify(r, param_automate, &record);
    param_notify_entry &e = queue.entries[static_cast<size_t>(r->gather_index)];
    if (!e.parameter) {
        e = {r, 1};
        ++queue.count;
    }
}

// The floor of a set from the box's side: the box's value attribute and record looked up, one parameter
// context, the real value made linear (the curve inverted), the automation above, and the value read back
// from the box.
void floor_set(object *box, _param_hub *hub, double real, FloorQueue &queue)
{
    static symbol *const valueof = g_parameter_symbols.valueof;
    static symbol *const u_parameter = g_parameter_symbols.u_parameter;
    object *found = nullptr;
    if (!object_attr_get(box, valueof) || object_obex_lookup(box, u_parameter, &found) != 0 || !found)
        return;
    auto *r = reinterpret_cast<_param_object *>(found);
    eventcontext_begin(k_param_context_kind, 0, k_param_set | k_param_notify, r);
    const double span = r->parameter_mmax - r->parameter_mmin;
    const double clipped = std::clamp(real, r->parameter_mmin, r->parameter_mmax);
    const double linear =
        r->parameter_mmin + span * std::pow((clipped - r->parameter_mmin) / span, 1 / r->parameter_exponent);
    floor_automate(hub, static_cast<long>(r->parameter_index), linear, queue);
    atom one;
    atom *av = &one;
    long ac = 1;
    object_getvalueof_ext(box, &ac, &av, r);
    eventcontext_end();
}

void BM_parameter_set_floor(benchmark::State &state)
{
    FloorQueue queue;
    queue.entries.assign(1, param_notify_entry{nullptr, 0});
    time_sets(
        state, [&](object *box, _param_hub *hub, double real) { floor_set(box, hub, real, queue); },
        "floor: 1000 sets, owner and two listeners");
}
BENCHMARK(BM_parameter_set_floor);

// Pd: [until] runs m sets: a counter, [mod 200], [- 30], [clip 0 127], the linear form and back with
// [expr], [s cut]; two [r cut] each store the value in an [f].
void BM_pd_send_to_two_receives(benchmark::State &state)
{
    constexpr long kSets = 1000000;
    const int cords[][4] = {{7, 0, 8, 0},   {8, 0, 7, 1},   {7, 0, 9, 0},   {9, 0, 10, 0},  {10, 0, 11, 0},
                            {11, 0, 12, 0}, {12, 0, 13, 0}, {13, 0, 14, 0}, {15, 0, 16, 1}, {17, 0, 18, 1}};
    const std::string round = "#X obj 400 10 f;\n#X obj 450 10 + 1;\n#X obj 400 40 mod 200;\n#X obj 400 70 - 30;\n"
                              "#X obj 400 100 clip 0 127;\n#X obj 400 130 expr 127*pow($f1/127\\, 0.5);\n"
                              "#X obj 400 160 expr 127*pow($f1/127\\, 2);\n#X obj 400 190 s cut;\n"
                              "#X obj 600 10 r cut;\n#X obj 600 40 f;\n#X obj 700 10 r cut;\n#X obj 700 40 f;\n";
    time_pd_patch(state, "vorl_bench_send_cut.pd", pd_timed_rounds(kSets, round, cords), kSets / 1000.0);
    state.SetLabel("1000 sets through [s cut] to two [r cut]");
}
BENCHMARK(BM_pd_send_to_two_receives)->UseManualTime()->Iterations(5);

constexpr long kHostSets = 1000000;
constexpr int kHostThreads = 4;

// One host thread's share: its sets, spread over the eight parameters, and its ticks, sent by name.
void host_sets(object *hub, int t, long sets)
{
    static symbol *const set = gensym("setautomationvalue");
    static symbol *const tick = gensym("tick");
    atom args[5];
    for (long n = 0; n < sets; ++n) {
        atom_setlong(&args[0], (t + n) % 8);
        atom_setfloat(&args[1], static_cast<double>(n % 127));
        atom_setfloat(&args[2], 1000);
        atom_setfloat(&args[3], 0);
        atom_setfloat(&args[4], 0);
        object_method_typed(hub, set, 5, args, nullptr);
        if (n % 100 == 99)
            object_method(hub, tick);
    }
}

// 10^6 sets per iteration from the benchmark's number of host threads.
void time_hosts(benchmark::State &state, object *hub)
{
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::thread> hosts;
        for (int t = 0; t < threads; ++t)
            hosts.emplace_back(host_sets, hub, t, kHostSets / threads);
        for (std::thread &h : hosts)
            h.join();
    }
}

void BM_host_automation(benchmark::State &state)
{
    HubPatcher hp(8);
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    time_hosts(state, &hp.hub->ob);
    if (state.range(0) == 1) {
        vorl::bench::AllocationCount count;
        host_sets(&hp.hub->ob, 0, 100000);
        count.report(state);
    }
    state.SetLabel(std::to_string(state.range(0)) + " threads, 10^6 sets and a tick after every 100 of a thread's");
}
BENCHMARK(BM_host_automation)->Arg(kHostThreads)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The host's floor, reached by name as the hub is: "setautomationvalue" with its five numbers, and
// "tick", which announces each queued parameter to the hub's clients inside its setting context.
struct FloorHost {
    object ob;
};
vorlclass *g_floor_host_class = nullptr;
_param_hub *g_floor_hub = nullptr;
FloorQueue g_floor_queues[2];
FloorQueue *g_floor_current = &g_floor_queues[0];

long floor_host_set(FloorHost *, symbol *, long ac, atom *av)
{
    if (ac < 2 || !av)
        return 0;
    double n[5];
    for (long i = 0; i < 5; ++i)
        n[i] = i < ac ? atom_getfloat(&av[i]) : 0;
    std::lock_guard hold(*g_floor_hub->notify_lock);
    floor_automate(g_floor_hub, static_cast<long>(n[0]), n[1], *g_floor_current);
    return 0;
}

long floor_host_tick(FloorHost *)
{
    static symbol *const valuemodified = g_parameter_symbols.parameter_valuemodified;
    std::lock_guard hold(*g_floor_hub->notify_lock);
    FloorQueue *drained = g_floor_current;
    g_floor_current = drained == &g_floor_queues[0] ? &g_floor_queues[1] : &g_floor_queues[0];
    if (drained->count == 0)
        return 0;
    for (param_notify_entry &e : drained->entries) {
        if (!e.parameter)
            continue;
        eventcontext_begin(k_param_context_kind, 0, k_param_tick | k_param_notify, e.parameter);
        object_notify(g_floor_hub, valuemodified, e.parameter->parameter_longname);
        eventcontext_end();
        e = {nullptr, 0};
    }
    drained->count = 0;
    return 0;
}

void BM_host_automation_floor(benchmark::State &state)
{
    HubPatcher hp(8);
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    if (!g_floor_host_class) {
        using vorl::as_method;
        g_floor_host_class = class_new("bench_floor_host", nullptr, nullptr, sizeof(FloorHost), nullptr, 0);
        class_addmethod(g_floor_host_class, as_method(floor_host_set), "setautomationvalue", AT_VARARGS, 0);
        class_addmethod(g_floor_host_class, as_method(floor_host_tick), "tick", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, g_floor_host_class);
    }
    auto *floor = static_cast<FloorHost *>(object_alloc(g_floor_host_class));
    g_floor_hub = hp.hub;
    for (FloorQueue &q : g_floor_queues)
        q.entries.assign(hp.hub->current->params->size(), param_notify_entry{nullptr, 0});
    time_hosts(state, &floor->ob);
    object_free(floor);
    state.SetLabel("floor: " + std::to_string(state.range(0)) +
                   " threads, 10^6 sets and a tick after every 100 of a thread's");
}
BENCHMARK(BM_host_automation_floor)->Arg(kHostThreads)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

class CountingListener final : public juce::AudioProcessorParameter::Listener {
public:
    void parameterValueChanged(int, float) override { heard.fetch_add(1, std::memory_order_relaxed); }
    void parameterGestureChanged(int, bool) override {}
    std::atomic<long> heard{0};
};

void BM_toolkit_set_value_notifying_host(benchmark::State &state)
{
    juce::AudioParameterFloat parameter(juce::ParameterID("cut", 1), "Cutoff",
                                        juce::NormalisableRange<float>(0, 127, 0, 0.5f), 0);
    CountingListener listener;
    parameter.addListener(&listener);
    const int threads = static_cast<int>(state.range(0));
    const long per_thread = kHostSets / threads;
    for (auto _ : state) {
        std::vector<std::thread> hosts;
        for (int t = 0; t < threads; ++t)
            hosts.emplace_back([&] {
                for (long n = 0; n < per_thread; ++n)
                    parameter.setValueNotifyingHost(static_cast<float>(n % 127) / 127.0f);
            });
        for (std::thread &h : hosts)
            h.join();
    }
    if (threads == 1) {
        vorl::bench::AllocationCount count;
        for (long n = 0; n < 100000; ++n)
            parameter.setValueNotifyingHost(static_cast<float>(n % 127) / 127.0f);
        count.report(state);
    }
    parameter.removeListener(&listener);
    state.SetLabel(std::to_string(threads) + " threads, 10^6 sets, one listener");
}
BENCHMARK(BM_toolkit_set_value_notifying_host)
    ->Arg(kHostThreads)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
