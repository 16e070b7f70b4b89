// filewatch_bench.cpp: file watching: the time from a file written in a watched folder to the watcher's
// check being scheduled (the notification thread's latency), starting and stopping a watch of a folder
// while others watch it, and the check that finds a file unchanged.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/filewatch/filewatcher_record.h"
#include "files/path/appfolders.h"
#include "kernel/sched/clock.h"
#include "vorl/object.h"

namespace {

namespace fs = std::filesystem;

struct Watched {
    fs::path folder;
    short path = 0;
};

const Watched &watched()
{
    static const vorl::bench::ScratchFolder folder("vorl_filewatch_bench");
    static const Watched made = [] {
        vorl::bench::kernel_up();
        setenv("VORL_BOOT_VOLUME", "Bench HD", 1);
        path_getboot();
        Watched w;
        w.folder = folder.path();
        std::ofstream(w.folder / "a.txt") << "x";
        char file[VORL_PATH_CHARS];
        path_frompathname(w.folder.c_str(), &w.path, file);
        return w;
    }();
    return made;
}

// From a write in the watched folder to the check's clock being set (manual time per write).
void BM_change_to_scheduled_check(benchmark::State &state)
{
    const Watched &w = watched();
    t_filewatcher *x = filewatcher_new(nullptr, w.path, "a.txt");
    filewatcher_start_result(x);
    long round = 0;
    for (auto _ : state) {
        clock_unset(x->clock);
        const auto start = std::chrono::steady_clock::now();
        std::ofstream(w.folder / "a.txt") << round++;
        while (!clock_isset_nolock(x->clock)) {
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    object_free(x);
}
BENCHMARK(BM_change_to_scheduled_check)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Starting and stopping a watch of a folder that another watcher keeps watched.
void BM_start_stop(benchmark::State &state)
{
    const Watched &w = watched();
    t_filewatcher *keeper = filewatcher_new(nullptr, w.path, "");
    filewatcher_start_result(keeper);
    t_filewatcher *x = filewatcher_new(nullptr, w.path, "a.txt");
    for (auto _ : state) {
        filewatcher_start_result(x);
        filewatcher_stop(x);
    }
    object_free(x);
    object_free(keeper);
}
BENCHMARK(BM_start_stop)->Unit(benchmark::kMicrosecond);

// A check that finds the watched file's modification time unchanged (reports nothing).
void BM_check_unchanged(benchmark::State &state)
{
    const Watched &w = watched();
    t_filewatcher *x = filewatcher_new(nullptr, w.path, "a.txt");
    filewatcher_start_result(x);
    for (auto _ : state)
        filewatcher_update(x);
    object_free(x);
}
BENCHMARK(BM_check_unchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
