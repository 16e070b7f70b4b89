// project_bench.cpp: opening a project of 1,000 and of 10,000 items (its file read, its path cache built
// over its folders, each item located and indexed, its folders registered) beside the peer a user
// without projects has: adding the same folders to the global search path and building its cache (at
// most twice as long each), and the floor under it: the same folders added and each file found once
// through the search path's cache. Closing the project and taking the folders off again are not timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/scratch_folder.h"
#include "files/path/path_lists.h"
#include "files/path/pathcache.h"
#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project_bench_up.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/project.h"

namespace {

constexpr long kPerFolder = 100;

// The project folder "Bench<n>" of n files, a hundred to a subfolder, and its project file listing
// each as a local item.
const std::filesystem::path &project_folder(long count)
{
    static const vorl::bench::ScratchFolder scratch("vorl-project-bench");
    static std::filesystem::path made[2];
    std::filesystem::path &folder = made[count > 1000 ? 1 : 0];
    if (!folder.empty())
        return folder;
    folder = scratch / ("Bench" + std::to_string(count));
    std::string contents;
    for (long i = 0; i < count; ++i) {
        const std::string sub = "part" + std::to_string(i / kPerFolder);
        const std::string name = "file" + std::to_string(i) + ".txt";
        std::filesystem::create_directories(folder / sub);
        std::ofstream(folder / sub / name) << "x";
        contents +=
            std::string(contents.empty() ? "" : ",") + "\"" + name + "\": {\"kind\": \"textfile\", \"local\": 1}";
    }
    std::ofstream(folder / ("Bench" + std::to_string(count) + ".vorlproj"))
        << "{\"name\": \"Bench" << count << "\", \"version\": 1, \"contents\": {\"data\": {" << contents << "}}}";
    return folder;
}

void BM_ProjectOpened(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    const long count = state.range(0);
    const short folder = vorl::bench::project_bench_folder(project_folder(count));
    const std::string file = "Bench" + std::to_string(count) + ".vorlproj";
    long items = 0;
    for (auto _ : state) {
        object *project = project_load(file.c_str(), folder);
        state.PauseTiming();
        items = project_item_count(reinterpret_cast<t_project *>(project));
        object_free(project);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ProjectOpened)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SameFoldersAddedToTheSearchPath(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    const long count = state.range(0);
    const short folder = vorl::bench::project_bench_folder(project_folder(count));
    long names = 0;
    for (auto _ : state) {
        path_addpath(folder, 1, 0);
        path_buildcache();
        names = pathcache_fast_namecount(path_getcache());
        state.PauseTiming();
        path_freecache();
        path_removepath(folder);
        state.ResumeTiming();
    }
    state.counters["names"] = static_cast<double>(names);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SameFoldersAddedToTheSearchPath)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under the project's figure: the same folders added, and each file then found once through
// the search path's cache, as locating every item of a project must.
void BM_SameFoldersAddedAndEachFileFound(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    const long count = state.range(0);
    const short folder = vorl::bench::project_bench_folder(project_folder(count));
    long found = 0;
    for (auto _ : state) {
        path_addpath(folder, 1, 0);
        path_buildcache();
        pathcache_fast *cache = path_getcache();
        found = 0;
        for (long i = 0; i < count; ++i) {
            char name[VORL_PATH_CHARS];
            std::snprintf(name, sizeof name, "file%ld.txt", i);
            short where = 0;
            uint32_t type = 0;
            found += pathcache_fast_locatefile(cache, name, &where, &type, nullptr, 0) == 0;
        }
        state.PauseTiming();
        path_freecache();
        path_removepath(folder);
        state.ResumeTiming();
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SameFoldersAddedAndEachFileFound)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
