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
#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/object/object_parameter.h"
#include "parameters_up.h"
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

struct HubBenchBox {
    object ob;
    void *obex;
    double value;
};

long hub_bench_get(HubBenchBox *x, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setfloat(*av, x->value);
    *ac = 1;
    return 0;
}

long hub_bench_set(HubBenchBox *x, long ac, atom *av)
{
    if (ac > 0)
        x->value = atom_getfloat(av);
    return 0;
}

vorlclass *g_box_class = nullptr;
vorlclass *g_listener_class = nullptr;

struct HubBenchListener {
    object ob;
    long heard;
};

long hub_bench_notify(HubBenchListener *x, symbol *, symbol *, void *, void *)
{
    ++x->heard;
    return 0;
}

void *hub_bench_new(symbol *, long, atom *) { return object_alloc(g_box_class); }

void hub_bench_up()
{
    static const bool done = [] {
        vorl::bench::parameters_up();
        using vorl::as_method;
        g_box_class = class_new("bench_hub_box", as_method(hub_bench_new), nullptr, sizeof(HubBenchBox), nullptr,
                                AT_VARARGS, 0);
        class_obexoffset_set(g_box_class, offsetof(HubBenchBox, obex));
        class_addmethod(g_box_class, as_method(hub_bench_get), "getvalueof", AT_DIRECT, 0);
        class_addmethod(g_box_class, as_method(hub_bench_set), "setvalueof", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, g_box_class);
        g_listener_class = class_new("bench_hub_listener", nullptr, nullptr, sizeof(HubBenchListener), nullptr, 0);
        class_addmethod(g_listener_class, as_method(hub_bench_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, g_listener_class);
        return true;
    }();
    (void)done;
}

// A patcher of n boxes in parameter mode, p0 ... (range 0..127, exponent 2, no speed limit), gathered.
struct HubPatcher {
    object *patcher = nullptr;
    _param_hub *hub = nullptr;
    std::vector<object *> boxes;

    explicit HubPatcher(int n)
    {
        hub_bench_up();
        std::string text = R"({"patcher":{"boxes":[)";
        for (int i = 0; i < n; ++i)
            text += (i ? "," : "") + std::string(R"({"box":{"id":"b)") + std::to_string(i) +
                    R"(","vorlclass":"newobj","text":"bench_hub_box","patching_rect":[0,0,60,20],)"
                    R"("saved_object_attributes":{"parameter_enable":1},"saved_attribute_attributes":{"valueof":)"
                    R"({"parameter_longname":"p)" + std::to_string(i) +
                    R"(","parameter_type":0,"parameter_mmax":127.0,"parameter_exponent":2.0,)"
                    R"("parameter_speedlim":0.0}}}})";
        text += "]}}";
        patcher = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        loadbang_dequeue();  // its load bang registers the parameters
        hub = reinterpret_cast<_param_hub *>(parameter_get_hub_for_patcher(patcher, 0));
        if (hub)
            param_hub_gatherandswap(hub);
        for (int i = 0; i < n; ++i)
            if (t_jbox *b = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher),
                                                  gensym(("b" + std::to_string(i)).c_str())))
                boxes.push_back(jbox_getobject(b));
        if (!boxes.empty()) {
            scheduler *s = scheduler_fromobject(vorl::parameters::record_of(boxes[0]));
            scheduler_is_run_by_pluginterface(s);
            scheduler_settime(s, 1000);
        }
    }
    ~HubPatcher()
    {
        if (patcher)
            object_free(patcher);
    }
    bool ready() const { return hub && !boxes.empty(); }
};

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
std::string pd_patch(long m)
{
    std::string text = "#N canvas 0 0 900 700 12;\n"
                       "#X obj 10 10 loadbang;\n#X obj 10 40 t b b b b;\n#X obj 10 100 realtime;\n"
                       "#X msg 120 70 " + std::to_string(m) + ";\n#X obj 120 100 until;\n"
                       "#X obj 10 130 print elapsed_ms;\n#X msg 250 70 \\; pd quit;\n"
                       "#X obj 400 10 f;\n#X obj 450 10 + 1;\n#X obj 400 40 mod 200;\n#X obj 400 70 - 30;\n"
                       "#X obj 400 100 clip 0 127;\n#X obj 400 130 expr 127*pow($f1/127\\, 0.5);\n"
                       "#X obj 400 160 expr 127*pow($f1/127\\, 2);\n#X obj 400 190 s cut;\n"
                       "#X obj 600 10 r cut;\n#X obj 600 40 f;\n#X obj 700 10 r cut;\n#X obj 700 40 f;\n";
    const int connections[][4] = {{0, 0, 1, 0}, {1, 3, 2, 0},  {1, 2, 3, 0},  {1, 1, 2, 1},   {1, 0, 6, 0},
                                  {2, 0, 5, 0}, {3, 0, 4, 0},  {4, 0, 7, 0},  {7, 0, 8, 0},   {8, 0, 7, 1},
                                  {7, 0, 9, 0}, {9, 0, 10, 0}, {10, 0, 11, 0}, {11, 0, 12, 0}, {12, 0, 13, 0},
                                  {13, 0, 14, 0}, {15, 0, 16, 1}, {17, 0, 18, 1}};
    for (const auto &c : connections)
        text += "#X connect " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) +
                " " + std::to_string(c[3]) + ";\n";
    return text;
}

// Runs the patch once; the milliseconds it printed, or a negative number.
double run_pd(const std::string &file)
{
    const std::string command = "timeout 120 pd -nrt -nogui -nosound -nomidi -noprefs -stderr " + file + " 2>&1";
    FILE *out = popen(command.c_str(), "r");
    if (!out)
        return -1;
    char line[512];
    double elapsed = -1;
    while (std::fgets(line, sizeof line, out))
        if (std::sscanf(line, "elapsed_ms: %lf", &elapsed) == 1)
            break;
    while (std::fgets(line, sizeof line, out)) {
    }
    pclose(out);
    return elapsed;
}

void BM_pd_send_to_two_receives(benchmark::State &state)
{
    constexpr long kSets = 1000000;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vorl_bench_send_cut.pd";
    std::ofstream(file) << pd_patch(kSets);
    for (auto _ : state) {
        const double ms = run_pd(file.string());
        if (ms < 0) {
            state.SkipWithError("Pd did not run (is puredata-core installed?)");
            break;
        }
        state.SetIterationTime(ms / 1000.0 / (kSets / 1000.0));
    }
    state.SetLabel("1000 sets through [s cut] to two [r cut]");
    std::filesystem::remove(file);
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
