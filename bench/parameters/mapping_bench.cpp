// mapping_bench.cpp: MIDI controllers through parameter mappings, and mapping files.
//
// - BM_MappedControllers/<n>: controller 7 on channel 1 through its mapping to one parameter, in a table
//   of n mappings (every other mapping a source of its own), from the MIDI intake to the box's value;
//   against Pd 0.53 in the same run scaling the same value the same way ([/ 127] -> [* 100] -> [s cut],
//   BM_pd_scale_to_send/<n>, with n - 1 other [r] of their own names beside the one [r cut]). Both are
//   timed per 1000 messages; Pd times 10^5 inside its patch ([realtime]) and is started once per
//   iteration.
// - BM_MappingFileWriteRead: a table of 1000 mappings written to a mapping file and read back (the read
//   one undoable step, undone outside the time), against BM_MappingDictionaryWriteRead: the same
//   dictionary written and read plainly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "hub_bench_patcher.h"
#include "kernel/interface/interface_jpatchercontroller.h"
#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_parameters.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::bench::parameters {

namespace {

// The controller's mapping edits forwarded as the application forwards them.
struct BenchControllerTable final : interface_jpatchercontroller {
    long mapping_state(object *controller, _dictionary *mappings) override
    {
        return jpatchercontroller_mapping_state(controller, mappings);
    }
};

BenchControllerTable s_controller_table;

// The parameters' table as the application installs it, as far as the controller's mapping edit asks.
struct BenchParametersTable final : interface_parameters {
    object *hub(object *patcher, long create) override { return parameter_get_hub_for_patcher(patcher, create); }
    long map_todictionary(object *patcher, _dictionary *d) override { return parameter_map_appendtodictionary(patcher, d); }
    long map_fromdictionary(object *patcher, _dictionary *d) override
    {
        return parameter_map_fromdictionary_direct(patcher, d);
    }
};

BenchParametersTable s_parameters_table;

constexpr long kMessages = 100000;

// n mappings: controller 7 of channel 1 to p0, and each other parameter from a controller of its own on
// the channels above.
void map_all(object *patcher, int n)
{
    for (int i = 0; i < n; ++i) {
        _dictionary *d = dictionary_new();
        const std::string source = i == 0 ? std::string("7.ctrl.0.chan.midi")
                                          : std::to_string(i % 128) + ".ctrl." + std::to_string(i / 128 + 1) +
                                                ".chan.midi";
        dictionary_appendsym(d, gensym("srctype"), gensym("midi"));
        dictionary_appendsym(d, gensym("srcname"), gensym(source.c_str()));
        dictionary_appendsym(d, gensym("dstname"), gensym(("p" + std::to_string(i)).c_str()));
        dictionary_appendfloat(d, gensym("zaz"), 100);
        parameter_map_docreate_direct(patcher, d);
        object_free(d);
    }
}

void BM_MappedControllers(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    HubPatcher hp(n);
    if (!hp.ready()) {
        state.SkipWithError("the patcher did not load");
        return;
    }
    map_all(hp.patcher, n);
    _midi_eventnotification event{3, 7, 0, 0, nullptr, 0};
    long i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            event.data2 = static_cast<uint8_t>(++i % 128);
            parameter_map_global_midievent(&event);
        }
    }
    auto *box = reinterpret_cast<HubBenchBox *>(hp.boxes[0]);
    if (std::fabs(box->value - (i % 128) * 100.0 / 127) > 1e-6)
        state.SkipWithError("the parameter did not follow");
    state.SetLabel("1000 controllers through one mapping among " + std::to_string(n));
}
BENCHMARK(BM_MappedControllers)->Arg(1)->Arg(10000)->MinTime(1.0);

// The floor every mapped controller stands on: its parameter set through the parameter access
// interface, the same values, without the mapping.
void BM_MappedParameterSetFloor(benchmark::State &state)
{
    HubPatcher hp(1);
    if (!hp.ready()) {
        state.SkipWithError("the patcher did not load");
        return;
    }
    map_all(hp.patcher, 1);
    symbol *name = gensym("p0");
    long i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            atom a;
            atom_setfloat(&a, (++i % 128) * 100.0 / 127);
            parameter_api_setvalue(hp.patcher, name, 1, &a);
        }
    }
    state.SetLabel("floor: 1000 parameter sets of a mapped parameter");
}
BENCHMARK(BM_MappedParameterSetFloor)->MinTime(1.0);

// Pd: [until] runs m rounds: a counter, [mod 128], [/ 127], [* 100], [s cut]; [r cut] stores the value
// in an [f]; n - 1 [r] of other names stand beside it.
void BM_pd_scale_to_send(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const int cords[][4] = {{7, 0, 8, 0},   {8, 0, 7, 1},   {7, 0, 9, 0},   {9, 0, 10, 0},
                            {10, 0, 11, 0}, {11, 0, 12, 0}, {13, 0, 14, 1}};
    std::string round = "#X obj 400 10 f;\n#X obj 450 10 + 1;\n#X obj 400 40 mod 128;\n#X obj 400 70 / 127;\n"
                        "#X obj 400 100 * 100;\n#X obj 400 130 s cut;\n#X obj 600 10 r cut;\n#X obj 600 40 f;\n";
    for (int k = 1; k < n; ++k)
        round += "#X obj 800 10 r other" + std::to_string(k) + ";\n";
    time_pd_patch(state, "vorl_bench_mapping_cut.pd", pd_timed_rounds(kMessages, round, cords), kMessages / 1000.0);
    state.SetLabel("1000 values scaled to [s cut] among " + std::to_string(n) + " receives");
}
BENCHMARK(BM_pd_scale_to_send)->Arg(1)->Arg(10000)->UseManualTime()->Iterations(5);

constexpr int kFileMappings = 1000;

// A patcher of kFileMappings mapped parameters, with the controller's mapping edits and the parameters'
// table installed as the application installs them while it lives, and a file of the temporary folder.
struct MappedFiles {
    HubPatcher hp{kFileMappings};
    interface_jpatchercontroller *previous = set_jpatchercontroller_interface(&s_controller_table);
    interface_parameters *previous_parameters = set_parameters_interface(&s_parameters_table);
    object *controller = nullptr;
    std::filesystem::path file;
    short path = 0;
    char name[2048] = "";

    explicit MappedFiles(const char *file_name) : file(std::filesystem::temp_directory_path() / file_name)
    {
        if (!hp.ready())
            return;
        map_all(hp.patcher, kFileMappings);
        controller = jpatcher_get_controller(hp.patcher);
        path_frompotentialpathname(file.string().c_str(), &path, name);
    }
    ~MappedFiles()
    {
        std::filesystem::remove(file);
        set_jpatchercontroller_interface(previous);
        set_parameters_interface(previous_parameters);
    }
    // The read's undo step, outside the time: the undo history stays one step long.
    void undo(benchmark::State &state) const
    {
        state.PauseTiming();
        jpatchercontroller_undo(controller);
        state.ResumeTiming();
    }
};

void BM_MappingFileWriteRead(benchmark::State &state)
{
    MappedFiles f("vorl_bench_mappings.vorlmap");
    if (!f.controller) {
        state.SkipWithError("the patcher did not load");
        return;
    }
    symbol *file = gensym(f.file.string().c_str());
    for (auto _ : state) {
        parameter_map_savemappings(f.hp.patcher, file);
        if (parameter_map_loadmappings(f.hp.patcher, file) != 0) {
            state.SkipWithError("the file was not read");
            break;
        }
        f.undo(state);
    }
    state.SetLabel(std::to_string(kFileMappings) + " mappings written and read");
}
BENCHMARK(BM_MappingFileWriteRead)->MinTime(1.0);

// The floor of a read the Parts fix: the same dictionary written and read plainly, and its mappings
// handed to the controller's undoable replacement of all mappings (which records the present ones).
void BM_MappingStateEditFloor(benchmark::State &state)
{
    MappedFiles f("vorl_bench_state.json");
    if (!f.controller) {
        state.SkipWithError("the patcher did not load");
        return;
    }
    for (auto _ : state) {
        _dictionary *d = dictionary_new();
        parameter_map_appendtodictionary(f.hp.patcher, d);
        dictionary_write(d, f.name, f.path);
        object_free(d);
        _dictionary *read = nullptr;
        dictionary_read(f.name, f.path, &read);
        interface_jpatchercontroller_mapping_state(f.controller, read);
        object_free(read);
        f.undo(state);
    }
    state.SetLabel("floor: written, read and replaced undoably");
}
BENCHMARK(BM_MappingStateEditFloor)->MinTime(1.0);

void BM_MappingDictionaryWriteRead(benchmark::State &state)
{
    MappedFiles f("vorl_bench_plain.json");
    if (!f.controller) {
        state.SkipWithError("the patcher did not load");
        return;
    }
    _dictionary *d = dictionary_new();
    parameter_map_appendtodictionary(f.hp.patcher, d);
    for (auto _ : state) {
        dictionary_write(d, f.name, f.path);
        _dictionary *read = nullptr;
        dictionary_read(f.name, f.path, &read);
        benchmark::DoNotOptimize(read);
        object_free(read);
    }
    object_free(d);
    state.SetLabel("the same dictionary written and read plainly");
}
BENCHMARK(BM_MappingDictionaryWriteRead)->MinTime(1.0);

}  // namespace

}  // namespace vorl::bench::parameters
