// arith_bench.cpp: patchers of operator boxes loaded from .vorlpat files through the document loader,
// as the peer harness's workloads are: ints through a chain of N [+ 1] boxes (deliveries per second,
// and the allocations of the loop, which must be 0), and the load of N [+ 1] boxes with and without
// the cords of a chain (time per load and free, and the memory each loaded box holds).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../kernel/alloc_count.h"
#include "../support/objects_up.h"
#include "../support/scratch_folder.h"
#include "files/filetypes/filetypes.h"
#include "kernel/oldstyle/qnew.h"
#include "objects/internals/internals.h"
#include "patcher/jpatcher_api.h"
#include "patcher/model/jpatcher.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/outlet.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;

std::string box(long id, long x, long y)
{
    return R"({"box":{"id":"obj-)" + std::to_string(id) + R"(","vorlclass":"newobj","text":"+ 1",)" +
           (id == 1 ? R"("varname":"first",)" : "") + R"("numinlets":2,"numoutlets":1,"patching_rect":[)" +
           std::to_string(x) + "," + std::to_string(y) + ",40.0,22.0]}}";
}

std::string cord(long from)
{
    return R"({"patchline":{"source":["obj-)" + std::to_string(from) + R"(",0],"destination":["obj-)" +
           std::to_string(from + 1) + R"(",0]}})";
}

// N [+ 1] boxes, the first named "first", joined into a chain when corded.
fs::path write_patcher(long n, bool corded)
{
    static const vorl::bench::ScratchFolder folder("vorl_arith_bench");
    const fs::path file = folder / ("plus_" + std::to_string(n) + (corded ? "_chain" : "_loose") + ".vorlpat");
    if (fs::exists(file))
        return file;
    std::ofstream out(file);
    out << R"({"patcher":{"fileversion":1,"rect":[0.0,0.0,1200.0,800.0],"boxes":[)";
    for (long i = 1; i <= n; ++i)
        out << (i > 1 ? ",\n" : "") << box(i, 10 + (i % 20) * 50, 10 + (i / 20) * 30);
    out << R"(],"lines":[)";
    for (long i = 1; corded && i < n; ++i)
        out << (i > 1 ? ",\n" : "") << cord(i);
    out << "]}}\n";
    return file;
}

object *load(const fs::path &file)
{
    short path = 0;
    char name[VORL_PATH_CHARS];
    if (path_frompathname(file.c_str(), &path, name) != 0)
        return nullptr;
    return fileload(name, path);
}

object *first_object(object *patcher)
{
    t_jbox *b = jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(patcher), gensym("first"));
    return b ? jbox_getobject(b) : nullptr;
}

// The driver of a chain: an object whose int outlet is corded to the first box, as the peer's
// [until] is.
struct driver {
    object ob;
    outlet *out;
};

driver *new_driver()
{
    static vorlclass *const c = class_new("bench_arith_driver", nullptr, nullptr, sizeof(driver), nullptr, 0);
    auto *x = static_cast<driver *>(object_alloc(c));
    x->out = outlet_new(x, "int");
    return x;
}

// Ints into the first box of a chain of N: N deliveries each, the last outlet left open.
void BM_PlusChainFromFile(benchmark::State &state)
{
    vorl::bench::objects_up();
    const long n = state.range(0);
    object *patcher = load(write_patcher(n, true));
    object *first = patcher ? first_object(patcher) : nullptr;
    if (!first) {
        state.SkipWithError("the chain did not load");
        return;
    }
    driver *source = new_driver();
    outlet_add(source->out, first);
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        outlet_int(source->out, 0);
        benchmark::ClobberMemory();
    }
    allocations.report(state);
    object_free(source);
    state.counters["deliveries/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate);
    object_free(patcher);
}
BENCHMARK(BM_PlusChainFromFile)->Arg(1)->Arg(10)->Arg(100)->Arg(990);

// Loading N boxes from their file and freeing the patcher, with or without the chain's cords.
void load_free(benchmark::State &state, bool corded)
{
    vorl::bench::objects_up();
    const long n = state.range(0);
    const fs::path file = write_patcher(n, corded);
    for (auto _ : state) {
        object *patcher = load(file);
        if (!patcher) {
            state.SkipWithError("the patcher did not load");
            return;
        }
        object_free(patcher);
    }
    state.counters["boxes/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlusLoadChain(benchmark::State &state) { load_free(state, true); }
void BM_PlusLoadLoose(benchmark::State &state) { load_free(state, false); }
BENCHMARK(BM_PlusLoadChain)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlusLoadLoose)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

long peak_rss_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident size now, in KiB.
long rss_kib()
{
    long pages = 0;
    long resident = 0;
    if (std::ifstream statm("/proc/self/statm"); !(statm >> pages >> resident))
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What one loaded box holds, its object, cords and the patcher's tables included: the bytes held after
// loading the chain, per box; the growth of the resident size from before the load to after it, per
// box, which counts what the load parsed and dropped when the allocator keeps it; and the growth of the
// peak resident size over the load, per box. The resident figures mean what they say in a process
// that loaded nothing before: run the benchmark alone.
void BM_PlusChainMemory(benchmark::State &state)
{
    vorl::bench::objects_up();
    const long n = state.range(0);
    const fs::path file = write_patcher(n, true);
    long held = 0;
    long rss_growth = 0;
    long peak_growth = 0;
    for (auto _ : state) {
        const long peak_before = peak_rss_kib();
        const long rss_before = rss_kib();
        const long start = vorl::bench::held_bytes();
        object *patcher = load(file);
        held = vorl::bench::held_bytes() - start;
        rss_growth = rss_kib() - rss_before;
        peak_growth = peak_rss_kib() - peak_before;
        if (!patcher) {
            state.SkipWithError("the patcher did not load");
            return;
        }
        object_free(patcher);
    }
    const auto per_box = [n](long bytes) { return static_cast<double>(bytes) / static_cast<double>(n); };
    if (vorl::bench::counts_bytes())
        state.counters["held_per_box_B"] = per_box(held);
    state.counters["rss_growth_per_box_B"] = per_box(rss_growth * 1024);
    state.counters["peak_rss_growth_per_box_B"] = per_box(peak_growth * 1024);
}
BENCHMARK(BM_PlusChainMemory)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
