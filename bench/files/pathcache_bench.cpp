// pathcache_bench.cpp: finding files by bare name on a search path of 500 folders of 40 files each
// (a cache hit, a cache miss, and a miss with slow but complete searching on), building the path cache
// over those 20,000 files with the memory it holds, and the time from a file written in a cached folder
// to the folder being rescanned, leaving out the one-second wait after the last change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/filetypes/filetypes.h"
#include "files/filewatch/filewatcher_record.h"
#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "files/settings/files_settings.h"
#include "kernel/sched/clock.h"
#include "vorl/fileformat.h"
#include "vorl/object.h"

namespace {

namespace fs = std::filesystem;

constexpr int folder_count = 500;
constexpr int files_per_folder = 40;

struct SearchPath {
    fs::path root;
    std::vector<short> folders;
};

// The 500 folders, each with 20 text files and 20 patchers, on the search list (made once).
const SearchPath &search_path()
{
    static const vorl::bench::ScratchFolder scratch("vorl_pathcache_bench");
    static const SearchPath made = [] {
        vorl::bench::kernel_up();
        setenv("VORL_BOOT_VOLUME", "Bench HD", 1);
        path_getboot();
        fileformat_init();
        SearchPath s;
        s.root = scratch.path();
        for (int f = 0; f < folder_count; ++f) {
            const fs::path folder = s.root / ("folder" + std::to_string(f));
            fs::create_directories(folder);
            for (int i = 0; i < files_per_folder; ++i) {
                const std::string base = "f" + std::to_string(f) + "_" + std::to_string(i);
                if (i % 2)
                    std::ofstream(folder / (base + ".vorlpat")) << "{\"patcher\":{}}";
                else
                    std::ofstream(folder / (base + ".txt")) << "text";
            }
            char file[VORL_PATH_CHARS];
            short path = 0;
            path_frompathname(folder.c_str(), &path, file);
            s.folders.push_back(path);
            path_build(&g_path_pathlist_search, path, 0);
        }
        return s;
    }();
    return made;
}

void with_cache()
{
    search_path();
    if (!path_getcache())
        path_buildcache();
}

void lookup(benchmark::State &state, const char *name)
{
    static const uint32_t types[] = {0x4A534F4E /* 'JSON' */, FILETYPE_TEXT};
    for (auto _ : state) {
        char buffer[VORL_PATH_CHARS];
        std::strcpy(buffer, name);
        short path = 0;
        uint32_t type = 0;
        benchmark::DoNotOptimize(locatefile_extended(buffer, &path, &type, types, 2));
    }
}

// A bare name the cache holds, in the middle of the search path: one file read.
void BM_lookup_cache_hit(benchmark::State &state)
{
    with_cache();
    lookup(state, "f250_21");
}
BENCHMARK(BM_lookup_cache_hit)->Unit(benchmark::kMicrosecond);

// A bare name no folder holds: the cache answers alone.
void BM_lookup_cache_miss(benchmark::State &state)
{
    with_cache();
    lookup(state, "nosuchfile");
}
BENCHMARK(BM_lookup_cache_miss)->Unit(benchmark::kMicrosecond);

// The same miss with slow but complete searching: every folder is asked for every suffix.
void BM_lookup_slow_but_complete_miss(benchmark::State &state)
{
    with_cache();
    vorl::files::Settings settings = vorl::files::files_settings();
    settings.slowbutcompletesearching = 1;
    vorl::files::files_set_settings(settings);
    lookup(state, "nosuchfile");
    settings.slowbutcompletesearching = 0;
    vorl::files::files_set_settings(settings);
}
BENCHMARK(BM_lookup_slow_but_complete_miss)->Unit(benchmark::kMillisecond);

// Building the cache over the 20,000 files (listing, typing, watching), with the bytes it holds.
void BM_cache_build(benchmark::State &state)
{
    search_path();
    path_freecache();
    long bytes = 0;
    for (auto _ : state) {
        const long before = vorl::bench::held_bytes();
        path_buildcache();
        bytes = vorl::bench::held_bytes() - before;
        state.PauseTiming();
        path_freecache();
        state.ResumeTiming();
    }
    if (vorl::bench::counts_bytes()) {
        state.counters["bytes"] = static_cast<double>(bytes);
        state.counters["bytes_per_file"] = static_cast<double>(bytes) / (folder_count * files_per_folder);
    }
}
BENCHMARK(BM_cache_build)->Unit(benchmark::kMillisecond)->Iterations(5);

// From a file written in a cached folder to the folder rescanned and the file found: the notification
// reaching the folder's watcher, then the rescan (the watcher's one-second wait is left out).
void BM_change_to_rescan(benchmark::State &state)
{
    with_cache();
    const SearchPath &s = search_path();
    const short folder = s.folders[folder_count / 2];
    const fs::path native = s.root / ("folder" + std::to_string(folder_count / 2));
    long round = 0;
    for (auto _ : state) {
        t_filewatcher *watcher = pathcache_fast_folderwatcher(path_getcache(), folder);
        clock_unset(watcher->clock);
        const std::string name = "new" + std::to_string(round++) + ".txt";
        const auto start = std::chrono::steady_clock::now();
        std::ofstream(native / name) << "x";
        while (!clock_isset_nolock(watcher->clock)) {
        }
        path_pathcache_notifyfolderchanged(nullptr, folder);
        char buffer[VORL_PATH_CHARS];
        std::strcpy(buffer, name.c_str());
        short path = 0;
        uint32_t type = 0;
        if (locatefile_extended(buffer, &path, &type, nullptr, 0) != 0)
            state.SkipWithError("the new file was not found");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        fs::remove(native / name);
        path_pathcache_notifyfolderchanged(nullptr, folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_change_to_rescan)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
