// path_bench.cpp: the path table and path names: finding a folder's identifier from a full name and
// from a path object with 1,000 and 10,000 folders registered, path names converted per requested
// kind, and a folder of 10,000 files listed (entries/s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/path/appfolders.h"
#include "files/path/pathobject.h"
#include "vorl/path.h"

namespace {

namespace fs = std::filesystem;

const fs::path &bench_root()
{
    static const vorl::bench::ScratchFolder made("vorl_path_bench");
    // A static initialised by a lambda, so the setup runs once however many benchmarks ask for the
    // root.
    static const bool booted = [] {
        vorl::bench::kernel_up();
        // Set before path_getboot runs. The volume name is also the start of the name converted in
        // BM_path_nameconform, so change the two together.
        setenv("VORL_BOOT_VOLUME", "Bench HD", 1);
        path_getboot();
        return true;
    }();
    (void)booted;
    return made.path();
}

// The native names of count registered folders (made and registered on first need).
const std::vector<std::string> &registered_folders(size_t count)
{
    // Shared by the benchmarks and never shrinks: after a call for 10,000 folders, a call for
    // 1,000 returns all 10,000. Callers must therefore index by their own count, not by the size
    // of the list.
    static std::vector<std::string> folders;
    while (folders.size() < count) {
        // The current size is the next free number, so a later, larger request carries on where
        // the last one stopped.
        const fs::path folder = bench_root() / "folders" / ("f" + std::to_string(folders.size()));
        fs::create_directories(folder);
        std::ofstream(folder / "file.txt") << "x";
        short path = 0;
        char file[VORL_PATH_CHARS];
        path_frompathname(folder.c_str(), &path, file);
        folders.push_back(folder.string());
    }
    return folders;
}

void BM_path_frompathname(benchmark::State &state)
{
    const auto count = static_cast<size_t>(state.range(0));
    const std::vector<std::string> &folders = registered_folders(count);
    size_t next = 0;
    for (auto _ : state) {
        const std::string name = folders[next] + "/file.txt";
        // 7919 shares no factor with 1,000 or 10,000, so the walk visits every folder once before
        // repeating, and not in the order of registration: with 1,000 folders it goes 0, 919, 838,
        // 757. A count that is a multiple of 7919 would break this.
        next = (next + 7919) % count;
        short path = 0;
        char file[VORL_PATH_CHARS];
        benchmark::DoNotOptimize(path_frompathname(name.c_str(), &path, file));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_path_frompathname)->Arg(1000)->Arg(10000);

void BM_pathobject_genpath_dir(benchmark::State &state)
{
    const auto count = static_cast<size_t>(state.range(0));
    const std::vector<std::string> &folders = registered_folders(count);
    // The path objects are parsed from their names before the loop, so only the search for the
    // identifier and the copy below are timed.
    std::vector<pathobject> objects(count);
    for (size_t i = 0; i < count; ++i)
        pathobject_fromstring(&objects[i], folders[i].c_str());
    size_t next = 0;
    for (auto _ : state) {
        // The call gets a pointer to a copy, so anything it writes there cannot carry over to a
        // later visit of the same folder.
        pathobject probe = objects[next];
        next = (next + 7919) % count;
        benchmark::DoNotOptimize(pathobject_genpath_dir(&probe));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_pathobject_genpath_dir)->Arg(1000)->Arg(10000);

void BM_path_nameconform(benchmark::State &state)
{
    bench_root();
    const long kind = state.range(0);
    const fs::path home = bench_root() / "home";
    fs::create_directories(home);
    // Changes the environment of the whole process, so the value stays in place for benchmarks
    // that run later.
    setenv("HOME", home.c_str(), 1);
    // The home kind gets a name inside the folder that HOME now points to; the other kinds start
    // from a name on the boot volume.
    const std::string name = kind == PATH_TYPE_HOME ? (home / "patchers/a/../b.vorlpat").string()
                                                    : "Bench HD:/Users/me/patchers/a/../b.vorlpat";
    char out[VORL_PATH_CHARS];
    for (auto _ : state)
        benchmark::DoNotOptimize(path_nameconform(name.c_str(), out, PATH_STYLE_DEFAULT, kind));
    state.SetItemsProcessed(state.iterations());
    // Shows the last converted name beside the timing, so the output of each kind can be checked
    // by eye.
    state.SetLabel(out);
}
BENCHMARK(BM_path_nameconform)
    ->Arg(PATH_TYPE_UNCHANGED)
    ->Arg(PATH_TYPE_ABSOLUTE)
    ->Arg(PATH_TYPE_BOOT)
    ->Arg(PATH_TYPE_NATIVE)
    ->Arg(PATH_TYPE_HOME);

void BM_folder_listing(benchmark::State &state)
{
    constexpr int file_count = 10000;
    const fs::path folder = bench_root() / "listing";
    // file9999 is written last, so finding it means the folder was filled by an earlier call. The
    // name depends on file_count and must change with it.
    if (!fs::exists(folder / "file9999")) {
        fs::create_directories(folder);
        for (int i = 0; i < file_count; ++i)
            std::ofstream(folder / ("file" + std::to_string(i))) << "x";
    }
    short path = 0;
    char file[VORL_PATH_CHARS];
    path_frompathname(folder.c_str(), &path, file);
    for (auto _ : state) {
        // Each iteration opens a listing of its own, walks it until no entry is left and closes
        // it, so the rate includes opening and closing.
        folderstate *listing = path_openfolder(path);
        char name[VORL_PATH_CHARS];
        uint32_t type = 0;
        long entries = 0;
        while (path_foldernextfile(listing, &type, name, 0))
            ++entries;
        path_closefolder(listing);
        if (entries != file_count)
            state.SkipWithError("the listing lost entries");
    }
    // One iteration counts as 10,000 items, which makes the rate entries per second, not listings.
    state.SetItemsProcessed(state.iterations() * file_count);
}
BENCHMARK(BM_folder_listing)->Unit(benchmark::kMillisecond);

}  // namespace
