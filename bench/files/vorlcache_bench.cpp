// vorlcache_bench.cpp: one recorded use of a cache entry with 10,000 entries in the index, which is
// rewritten whole to "cacheinfo.json" on every use (the clock's second write is not polled here).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/cachefolder/vorlcache.h"
#include "files/path/appfolders.h"
#include "vorl/path.h"

namespace {

namespace fs = std::filesystem;

constexpr int entries = 10000;

// An index of 10,000 entries made from one source file, in a settings folder of the benchmark's own.
short filled_cache(short *source)
{
    static short folder = 0;
    static short made_source = 0;
    static const vorl::bench::ScratchFolder scratch("vorl_cache_bench");
    if (!folder) {
        vorl::bench::kernel_up();
        setenv("VORL_BOOT_VOLUME", "Bench HD", 1);
        path_getboot();
        const fs::path &root = scratch.path();
        fs::create_directories(root / "sources");
        std::ofstream(root / "sources" / "clip.mov") << "frames";
        setenv("XDG_CONFIG_HOME", (root / "settings").c_str(), 1);
        char name[VORL_PATH_CHARS];
        path_frompathname((root / "sources").c_str(), &made_source, name);
        for (int i = 0; i < entries; ++i)
            vorlcache_usefile(("preview" + std::to_string(i) + ".jpg").c_str(), made_source, "clip.mov");
        folder = vorlcache_getpath();
    }
    *source = made_source;
    return folder;
}

void BM_vorlcache_usefile_rewrites_index(benchmark::State &state)
{
    short source = 0;
    filled_cache(&source);
    int next = 0;
    for (auto _ : state) {
        vorlcache_usefile(("preview" + std::to_string(next) + ".jpg").c_str(), source, "clip.mov");
        next = (next + 7919) % entries;
    }
    state.counters["entries"] = entries;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_vorlcache_usefile_rewrites_index)->Unit(benchmark::kMillisecond);

}  // namespace
