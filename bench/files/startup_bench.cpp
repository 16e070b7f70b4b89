// startup_bench.cpp: running a start-up folder of 200 small files, half message files and half patcher
// documents, each listed, typed, timed in the log and handed to the document loader (ms per run; the
// time per file as a counter). The files layer alone has no patcher class, so the patcher documents are
// read and parsed but make no patcher here.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "files/startup/startup_folders.h"
#include "vorl/path.h"

namespace {

namespace fs = std::filesystem;

constexpr int file_count = 200;

// The start-up folder, made once: files "f000.txt", "f001.vorlpat" and so on, alternating.
short startup_folder()
{
    static const vorl::bench::ScratchFolder scratch("vorl_startup_bench");
    static const short folder = [] {
        vorl::bench::kernel_up();
        fileformat_init();
        setenv("VORL_BOOT_VOLUME", "Bench HD", 1);
        path_getboot();
        const fs::path made = scratch / "init";
        fs::create_directories(made);
        for (int i = 0; i < file_count; ++i) {
            char name[32];
            const bool patcher = i % 2;
            std::snprintf(name, sizeof name, "f%03d.%s", i, patcher ? "vorlpat" : "txt");
            std::ofstream(made / name) << (patcher ? R"({"patcher":{"rect":[0,0,100,100],"boxes":[],"lines":[]}})"
                                                   : "a few words of text;\n");
        }
        short path = 0;
        char file[VORL_PATH_CHARS];
        path_frompathname(made.c_str(), &path, file);
        return path;
    }();
    return folder;
}

void BM_startup_doload(benchmark::State &state)
{
    const short folder = startup_folder();
    if (!folder) {
        state.SkipWithError("the start-up folder could not be made");
        return;
    }
    for (auto _ : state)
        startup_doload(folder);
    state.SetItemsProcessed(state.iterations() * file_count);
    state.counters["time_per_file"] = benchmark::Counter(static_cast<double>(state.iterations() * file_count),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_startup_doload)->Unit(benchmark::kMillisecond);

}  // namespace
