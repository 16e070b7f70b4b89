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
#include <benchmark/benchmark.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../kernel/alloc_count.h"
#include "hub_bench_patcher.h"
#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/object/object_parameter.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loadbang.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/parameter.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::bench::parameters;

void BM_parameter_set(benchmark::State &state)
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
        for (int i = 0; i < 1000; ++i, ++sets) {
            double normalized = 0;
            double real = static_cast<double>(i % 200) - 30;
            object_parameter_value_set(box, 1, &normalized, &real, 1);
        }
    const double last = static_cast<double>(999 % 200) - 30;
    if (std::abs(reinterpret_cast<HubBenchBox *>(box)->value - std::clamp(last, 0.0, 127.0)) > 1e-6 ||
        first->heard < sets || second->heard < sets)
        state.SkipWithError("a set did not reach the box and both listeners");
    state.SetLabel("1000 sets, owner and two listeners");
    object_free(first);
    object_free(second);
}
BENCHMARK(BM_parameter_set);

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

void BM_host_automation(benchmark::State &state)
{
    HubPatcher hp(8);
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    symbol *set = gensym("setautomationvalue");
    symbol *tick = gensym("tick");
    const int threads = static_cast<int>(state.range(0));
    const long per_thread = kHostSets / threads;
    // One host thread's share: its sets, spread over the eight parameters, and its ticks.
    const auto host = [&](int t, long sets) {
        atom args[5];
        for (long n = 0; n < sets; ++n) {
            atom_setlong(&args[0], (t + n) % 8);
            atom_setfloat(&args[1], static_cast<double>(n % 127));
            atom_setfloat(&args[2], 1000);
            atom_setfloat(&args[3], 0);
            atom_setfloat(&args[4], 0);
            object_method_typed(hp.hub, set, 5, args, nullptr);
            if (n % 100 == 99)
                object_method(hp.hub, tick);
        }
    };
    for (auto _ : state) {
        std::vector<std::thread> hosts;
        for (int t = 0; t < threads; ++t)
            hosts.emplace_back(host, t, per_thread);
        for (std::thread &h : hosts)
            h.join();
    }
    if (threads == 1) {
        vorl::bench::AllocationCount count;
        host(0, 100000);
        count.report(state);
    }
    state.SetLabel(std::to_string(threads) + " threads, 10^6 sets and a tick after every 100 of a thread's");
}
BENCHMARK(BM_host_automation)->Arg(kHostThreads)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
