// project_lookup_bench.cpp: a project of 10,000 files in 500 folders. Each file found by name through
// the project (what the core hands to the project of the current event) beside the same files found
// through the global search path when the same folder is on it (the peer: at most 1.2 times as long);
// and the project folder archived and unpacked by the zip object beside Python's zipfile doing the same
// at the same compression level (the peer: at most 1.5 times as long), Python timing its own work so
// that its start-up is not counted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/scratch_folder.h"
#include "files/path/path_lists.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "project/core/project.h"
#include "project/items/project_lookup.h"
#include "project_bench_up.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;

constexpr long kFiles = 10000;
constexpr long kFolders = 500;
constexpr int kLevel = 6;
// The rounds Python runs, one a benchmark iteration.
constexpr int kPeerRounds = 20;

const vorl::bench::ScratchFolder &scratch()
{
    static const vorl::bench::ScratchFolder folder("vorl-project-lookup-bench");
    return folder;
}

std::string file_name(long i) { return "file" + std::to_string(i) + ".txt"; }

// The project folder "Bench" of kFiles small files, kFiles / kFolders to a folder.
const fs::path &project_folder()
{
    static const fs::path folder = [] {
        const fs::path made = scratch().path() / "Bench";
        for (long i = 0; i < kFiles; ++i) {
            const fs::path sub = made / ("part" + std::to_string(i % kFolders));
            fs::create_directories(sub);
            std::ofstream(sub / file_name(i)) << "file " << i << " of the benchmark's project\n";
        }
        return made;
    }();
    return folder;
}

// Finds every file of the project by name once a round.
template <class Find>
void find_every_file(benchmark::State &state, Find find)
{
    long found = 0;
    for (auto _ : state) {
        found = 0;
        for (long i = 0; i < kFiles; ++i) {
            char name[VORL_PATH_CHARS];
            std::snprintf(name, sizeof name, "file%ld.txt", i);
            short where = 0;
            uint32_t type = 0;
            found += find(name, &where, &type);
        }
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_FilesFoundThroughTheProject(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    t_project *x =
        project_new(gensym("Bench"), vorl::bench::project_bench_folder(project_folder()), PROJECT_FLAG_NOAUTOOPEN);
    find_every_file(state, [x](char *name, short *where, uint32_t *type) {
        return project_object_locatefile(&x->ob, name, where, type, nullptr, 0, 0) == 0;
    });
    object_free(x);
}
BENCHMARK(BM_FilesFoundThroughTheProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilesFoundThroughTheSearchPath(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    const short folder = vorl::bench::project_bench_folder(project_folder());
    path_addpath(folder, 1, 0);
    path_buildcache();
    find_every_file(state, [](char *name, short *where, uint32_t *type) {
        return locatefile_extended_flags_internal(name, where, type, nullptr, 0, 0) == 0;
    });
    path_freecache();
    path_removepath(folder);
}
BENCHMARK(BM_FilesFoundThroughTheSearchPath)->Unit(benchmark::kMillisecond)->UseRealTime();

object *zip_object() { return object_new_typed(_common_symbols->s_nobox, gensym("vorlzlib"), 0, nullptr); }

void BM_ProjectArchived(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    object *zip = zip_object();
    const std::string folder = project_folder().string();
    const std::string archive = (scratch().path() / "ours.vorlzip").string();
    long failed = 0;
    for (auto _ : state)
        failed += vorlzlib_zip(zip, gensym(folder.c_str()), gensym(archive.c_str()), kLevel) != 0;
    object_free(zip);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["bytes"] = static_cast<double>(fs::file_size(archive));
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ProjectArchived)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectUnpacked(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    object *zip = zip_object();
    const std::string archive = (scratch().path() / "ours.vorlzip").string();
    vorlzlib_zip(zip, gensym(project_folder().c_str()), gensym(archive.c_str()), kLevel);
    const fs::path into = scratch().path() / "unpacked";
    long failed = 0;
    for (auto _ : state) {
        failed += vorlzlib_unvorlzip(zip, gensym(archive.c_str()), gensym(into.c_str()), nullptr, nullptr) != 0;
        state.PauseTiming();
        fs::remove_all(into);
        state.ResumeTiming();
    }
    object_free(zip);
    state.counters["failed"] = static_cast<double>(failed);
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ProjectUnpacked)->Unit(benchmark::kMillisecond)->UseRealTime();

// Python packs or unpacks the same folder that many times and prints the seconds each took.
void python_peer(benchmark::State &state, const char *work)
{
    const std::string archive = (scratch().path() / "python.zip").string();
    const std::string into = (scratch().path() / "python-unpacked").string();
    const std::string script = scratch().path() / "peer.py";
    std::ofstream(script)
        << "import os, shutil, sys, time, zipfile\n"
           "work, folder, archive, into, level = sys.argv[1:6]\n"
           "base = os.path.dirname(folder)\n"
           "def pack():\n"
           "    with zipfile.ZipFile(archive, 'w', zipfile.ZIP_DEFLATED, compresslevel=int(level)) as z:\n"
           "        for root, dirs, files in os.walk(folder):\n"
           "            for f in files:\n"
           "                p = os.path.join(root, f)\n"
           "                z.write(p, os.path.relpath(p, base))\n"
           "pack()\n"
           "for line in sys.stdin:\n"
           "    if work == 'unpack':\n"
           "        shutil.rmtree(into, ignore_errors=True)\n"
           "        start = time.perf_counter()\n"
           "        with zipfile.ZipFile(archive) as z:\n"
           "            z.extractall(into)\n"
           "    else:\n"
           "        start = time.perf_counter()\n"
           "        pack()\n"
           "    print(time.perf_counter() - start, flush=True)\n";
    const std::string command = "python3 " + script + " " + work + " " + project_folder().string() + " " + archive +
                                " " + into + " " + std::to_string(kLevel) + " < " +
                                (scratch().path() / "ticks").string();
    // One line of input a round.
    {
        std::ofstream ticks(scratch().path() / "ticks");
        for (int i = 0; i < kPeerRounds; ++i)
            ticks << "\n";
    }
    FILE *peer = popen(command.c_str(), "r");
    if (!peer) {
        state.SkipWithError("python3 could not be started");
        return;
    }
    for (auto _ : state) {
        double seconds = 0;
        if (std::fscanf(peer, "%lf", &seconds) != 1) {
            state.SkipWithError("the Python peer stopped");
            break;
        }
        state.SetIterationTime(seconds);
    }
    pclose(peer);
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_PythonZipfileArchived(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    python_peer(state, "pack");
}
BENCHMARK(BM_PythonZipfileArchived)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPeerRounds);

void BM_PythonZipfileUnpacked(benchmark::State &state)
{
    vorl::bench::project_bench_up();
    python_peer(state, "unpack");
}
BENCHMARK(BM_PythonZipfileUnpacked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPeerRounds);

}  // namespace
