// collective_bench.cpp: a collective of 10,000 entries of 50,000 bytes each (500 MB), written once into a
// temporary folder by the fixture and deleted when the program ends: loading its directory (opening
// the collective without loading entries), looking entries up by name, and reading entries whole.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/collective/xpcoll.h"
#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "kernel/base/fourcc.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

namespace fs = std::filesystem;

// Measures three uses of one large collective: opening it, finding entries by name and reading
// them whole. The first SetUp has collective write the file and keep its folder, path number and
// entry names in a static; later ones only fetch the pointer. Each benchmark then opens the file
// through open_big, and the lookups and reads walk the stored names in the order they were
// written.
constexpr int entry_count = 10000;
constexpr long entry_bytes = 50000;

struct Collective {
    fs::path folder;
    short path = 0;
    std::vector<std::string> names;
};

std::string entry_name(int i) { return "Entry" + std::to_string(i) + ".txt"; }

// Writes the collective on first use; the folder goes when the program ends.
const Collective &collective()
{
    // Declared ahead of made, which writes into this folder; as a static it lasts until the
    // program ends, so the file stays for all the benchmarks.
    static const vorl::bench::ScratchFolder scratch("vorl_collective_bench");
    static const Collective made = [] {
        vorl::bench::kernel_up();
        // The last argument replaces a value already in the environment, and the variable is set
        // before path_getboot is called.
        setenv("VORL_BOOT_VOLUME", "Bench HD", 1);
        path_getboot();
        fileformat_init();
        xpcoll_init();
        Collective c;
        c.folder = scratch.path();
        char file[VORL_PATH_CHARS];
        path_frompathname(c.folder.c_str(), &c.path, file);
        xpcoll *coll = nullptr;
        // Nothing below can run without the file, and there is no benchmark state here to report
        // an error to, so the program stops.
        if (xpcoll_beginwrite("big.qjf", c.path, &coll) != 0)
            std::abort();
        char **data = sysmem_newhandle(entry_bytes);
        // The letters repeat every 26 bytes: byte 25 is z and byte 26 is a again. All entries get
        // these same bytes and differ by name alone.
        for (long i = 0; i < entry_bytes; ++i)
            (*data)[i] = static_cast<char>('a' + i % 26);
        for (int i = 0; i < entry_count; ++i) {
            c.names.push_back(entry_name(i));
            xpcoll_addhandle(coll, data, c.names.back().c_str(), vorl::fourcc("TEXT"), 0, 0, 0, 0);
        }
        // The handle stays this function's own through all the adds, so it is freed once, after
        // the last of them.
        sysmem_freehandle(data);
        xpcoll_endwrite(coll);
        object_free(coll);
        return c;
    }();
    return made;
}

class CollectiveFixture : public benchmark::Fixture {
public:
    // Runs outside the timed loop, so writing the 500 MB does not count even for the benchmark
    // that comes first.
    void SetUp(const benchmark::State &) override { big = &collective(); }
    const Collective *big = nullptr;
};

xpcoll *open_big(const Collective &c) { return xpcoll_open("big.qjf", c.path, vorl::fourcc("qj@c"), 0, 0, nullptr); }

BENCHMARK_DEFINE_F(CollectiveFixture, DirectoryLoad)(benchmark::State &state)
{
    for (auto _ : state) {
        xpcoll *coll = open_big(*big);
        // Comparing the count with 10,000 catches a directory that opened but was read in part.
        if (!coll || linklist_getsize(coll->entries) != entry_count)
            state.SkipWithError("the directory did not load");
        object_free(coll);
    }
}
BENCHMARK_REGISTER_F(CollectiveFixture, DirectoryLoad)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(CollectiveFixture, Lookups)(benchmark::State &state)
{
    xpcoll *coll = open_big(*big);
    size_t i = 0;
    short path = 0;
    uint32_t type = 0;
    // The index wraps, so lookup 10,000 starts again at the first name; consecutive lookups never
    // ask for the same entry.
    for (auto _ : state) {
        // Each name as stored, capital and all: the lookup lowers it first.
        const std::string &name = big->names[i++ % big->names.size()];
        benchmark::DoNotOptimize(xpcoll_filesearch(name.c_str(), coll->vol, &path, &type, nullptr, 0, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
    object_free(coll);
}
BENCHMARK_REGISTER_F(CollectiveFixture, Lookups);

BENCHMARK_DEFINE_F(CollectiveFixture, EntryRead)(benchmark::State &state)
{
    xpcoll *coll = open_big(*big);
    // Taken before the first entry is opened and given back after the last is closed, so the
    // collective is held for the whole loop.
    xpcoll_reference(coll);
    std::vector<char> buffer(entry_bytes);
    size_t i = 0;
    for (auto _ : state) {
        sysfile_handle file = nullptr;
        // On failure the break still reaches the dereference below; the library accepts leaving
        // its loop early once SkipWithError was called.
        if (xpcoll_openfile(big->names[i++ % big->names.size()].c_str(), coll->vol, &file, READ_PERM) != 0) {
            state.SkipWithError("the entry did not open");
            break;
        }
        // Set anew in each pass, because sysfile_read gets its address and can change it.
        uint64_t count = entry_bytes;
        sysfile_read(file, &count, buffer.data());
        sysfile_close(file);
    }
    state.SetBytesProcessed(state.iterations() * entry_bytes);
    xpcoll_dereference(coll);
}
BENCHMARK_REGISTER_F(CollectiveFixture, EntryRead);

}  // namespace
