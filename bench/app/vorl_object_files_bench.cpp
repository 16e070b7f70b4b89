// vorl_object_files_bench.cpp: two of the global object's file and support messages beside a peer
// doing the same bytes' work in the same run: "makekvxd" wrapping a 100 MB patcher file into a
// device file against the system's `cp` copying that file (at most twice as long), and the refresh
// of the support information against writing the same dictionary with the JSON writer (at most
// twice as long).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/kernel_up.h"
#include "../support/quiet_program.h"
#include "../support/scratch_folder.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_support.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr size_t kPatcherBytes = 100u * 1024 * 1024;

// The run's own folder of 100 MB files, removed when the program ends.
const std::filesystem::path &bench_folder()
{
    static const vorl::bench::ScratchFolder folder("vorl-kvxd-bench");
    return folder.path();
}

// A patcher file of 100 MB: one JSON document whose comment box holds the bulk.
std::filesystem::path big_patcher()
{
    static const std::filesystem::path file = [] {
        const auto made = bench_folder() / "big.vorlpat";
        std::ofstream out(made, std::ios::binary);
        const std::string head = R"({ "patcher" : { "boxes" : [ { "box" : { "text" : ")";
        const std::string tail = R"(" } } ] } })";
        out << head;
        const std::string line(1024, 'x');
        for (size_t written = head.size() + tail.size(); written < kPatcherBytes; written += line.size())
            out << line;
        out << tail;
        return made;
    }();
    return file;
}

object *global_object()
{
    static object *const global = [] {
        vorl::bench::kernel_up();
        qnew_init();
        m_obj_init();
        return static_cast<object *>(gensym("vorl")->thing);
    }();
    return global;
}

void BM_MakekvxdOf100MBPatcher(benchmark::State &state)
{
    object *global = global_object();
    const std::filesystem::path source = big_patcher();
    short folder = 0;
    char name[VORL_PATH_CHARS];
    path_frompathname(bench_folder().string().c_str(), &folder, name);
    atom av[3];
    atom_setsym(av, gensym("audio"));
    atom_setsym(av + 1, gensym("big.vorlpat"));
    atom_setlong(av + 2, folder);
    for (auto _ : state)
        typedmess(global, gensym("makekvxd"), 3, av);
    const auto written = std::filesystem::file_size(bench_folder() / "big.kvxd");
    state.counters["bytes"] = static_cast<double>(written);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}
BENCHMARK(BM_MakekvxdOf100MBPatcher)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpOfTheSameBytes(benchmark::State &state)
{
    const std::string source = big_patcher().string();
    const std::string copy = (bench_folder() / "copy.vorlpat").string();
    for (auto _ : state)
        if (!vorl::bench::run_quietly({"cp", source, copy}).succeeded())
            state.SkipWithError("cp failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(copy)));
}
BENCHMARK(BM_CpOfTheSameBytes)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

_dictionary *support_dictionary()
{
    global_object();
    return static_cast<_dictionary *>(gensym("#vorl:supportinfo")->thing);
}

void BM_SupportInformationRefresh(benchmark::State &state)
{
    auto *x = reinterpret_cast<t_vorl *>(global_object());
    support_dictionary();
    for (auto _ : state)
        vorl_makesupportinfo(x);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SupportInformationRefresh)->Iterations(100000);

void BM_SupportInformationWrittenAsJson(benchmark::State &state)
{
    auto *x = reinterpret_cast<t_vorl *>(global_object());
    _dictionary *d = support_dictionary();
    vorl_makesupportinfo(x);
    for (auto _ : state) {
        t_jsonwriter *writer = jsonwriter_new();
        jsonwriter_writedictionary(writer, reinterpret_cast<object *>(d));
        char **text = nullptr;
        jsonwriter_getoutput(writer, &text);
        benchmark::DoNotOptimize(text);
        object_free(writer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SupportInformationWrittenAsJson)->Iterations(100000);

}  // namespace
