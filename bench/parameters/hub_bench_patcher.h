// hub_bench_patcher.h: what the hub's benchmarks stand on: the parameter system up, a box class that
// reports and takes one float (and so is a parameter when it is in parameter mode), a listener class
// that counts what it hears, a loaded patcher of n such boxes in parameter mode, gathered by its hub,
// and the running of a Pd peer.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/quiet_program.h"
#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/object/object_parameter.h"
#include "parameters_up.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loadbang.h"
#include "vorl/loader.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::bench::parameters {

struct HubBenchBox {
    object ob;
    void *obex;
    double value;
};

inline long hub_bench_get(HubBenchBox *x, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setfloat(*av, x->value);
    *ac = 1;
    return 0;
}

inline long hub_bench_set(HubBenchBox *x, long ac, atom *av)
{
    if (ac > 0)
        x->value = atom_getfloat(av);
    return 0;
}

inline vorlclass *g_box_class = nullptr;
inline vorlclass *g_listener_class = nullptr;

struct HubBenchListener {
    object ob;
    long heard;
};

inline long hub_bench_notify(HubBenchListener *x, symbol *, symbol *, void *, void *)
{
    ++x->heard;
    return 0;
}

inline void *hub_bench_new(symbol *, long, atom *) { return object_alloc(g_box_class); }

inline void hub_bench_up()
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
// Each box has its scripting name b0 ... already: given none, a parameter box is named after its class,
// numbered past those taken, and naming 10,000 of them so would take minutes before anything is timed.
struct HubPatcher {
    object *patcher = nullptr;
    _param_hub *hub = nullptr;
    std::vector<object *> boxes;

    explicit HubPatcher(int n)
    {
        hub_bench_up();
        std::string text = R"({"patcher":{"boxes":[)";
        for (int i = 0; i < n; ++i)
            text += (i ? "," : "") + std::string(R"({"box":{"id":"b)") + std::to_string(i) + R"(","varname":"b)" +
                    std::to_string(i) + R"(","vorlclass":"newobj","text":"bench_hub_box","patching_rect":[0,0,60,20],)"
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

// The "#X connect" lines of a Pd patch: {source, outlet, destination, inlet} each.
template <size_t N>
std::string pd_connect_lines(const int (&connections)[N][4])
{
    std::string text;
    for (const auto &c : connections)
        text += "#X connect " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + " " +
                std::to_string(c[3]) + ";\n";
    return text;
}

// A Pd patch that times m rounds inside itself: [loadbang] and [t b b b b] reset [realtime] and send m
// to [until], whose bangs run the rounds, then [print elapsed_ms] shows the time and Pd quits (objects
// 0 to 6). A round's objects follow from number 7, the first of them reached by each bang; their cords
// ({source, outlet, destination, inlet}) are given with those numbers.
template <size_t N>
std::string pd_timed_rounds(long m, const std::string &round_objects, const int (&round_cords)[N][4])
{
    const int harness[][4] = {{0, 0, 1, 0}, {1, 3, 2, 0}, {1, 2, 3, 0}, {1, 1, 2, 1},
                              {1, 0, 6, 0}, {2, 0, 5, 0}, {3, 0, 4, 0}, {4, 0, 7, 0}};
    return "#N canvas 0 0 900 700 12;\n"
           "#X obj 10 10 loadbang;\n#X obj 10 40 t b b b b;\n#X obj 10 100 realtime;\n"
           "#X msg 120 70 " + std::to_string(m) + ";\n#X obj 120 100 until;\n"
           "#X obj 10 130 print elapsed_ms;\n#X msg 250 70 \\; pd quit;\n" +
           round_objects + pd_connect_lines(harness) + pd_connect_lines(round_cords);
}

// Runs a Pd patch once (Pd 0.53 of the same machine, headless), which prints "elapsed_ms: <ms>" and
// quits, within two minutes; the milliseconds it printed, or a negative number.
inline double run_pd(const std::string &file)
{
    const QuietRun run = run_quietly({"pd", "-nrt", "-nogui", "-nosound", "-nomidi", "-noprefs", "-stderr", file},
                                     {.read_output = true, .errors_too = true}, std::chrono::minutes(2));
    const size_t at = run.output.find("elapsed_ms: ");
    double elapsed = -1;
    if (!run.overstayed && at != std::string::npos)
        std::sscanf(run.output.c_str() + at, "elapsed_ms: %lf", &elapsed);
    return elapsed;
}

// Times the patch once per iteration (written to that file of the temporary folder, removed after):
// each iteration's time is the patch's divided by shares, the units of work one iteration stands for.
inline void time_pd_patch(benchmark::State &state, const char *file_name, const std::string &patch, double shares)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / file_name;
    std::ofstream(file) << patch;
    for (auto _ : state) {
        const double ms = run_pd(file.string());
        if (ms < 0) {
            state.SkipWithError("Pd did not run (is puredata-core installed?)");
            break;
        }
        state.SetIterationTime(ms / 1000.0 / shares);
    }
    std::filesystem::remove(file);
}

}  // namespace vorl::bench::parameters
