// drag_bench.cpp: the key that finds the record of 1,000 files dragged in, beside the MD5 digest of the
// same paths joined that it is made of (the goal: at most 1.2 times as long).
#include <benchmark/benchmark.h>

#include "../support/kernel_up.h"
#include "graphics/drag/jdrag_filedrag.h"
#include "kernel/utils/strutil.h"
#include "vorl/sysmem.h"

namespace {

constexpr int path_count = 1000;

juce::StringArray paths()
{
    juce::StringArray files;
    for (int i = 0; i < path_count; ++i)
        files.add("/home/someone/Documents/Vorl 9/Library/patchers/piece " + juce::String(i) + ".vorlpat");
    return files;
}

void BM_DragKeyOf1000Paths(benchmark::State &state)
{
    vorl::bench::kernel_up();
    const juce::StringArray files = paths();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorl::graphics::filedrag_key(files));
}
BENCHMARK(BM_DragKeyOf1000Paths);

void BM_Md5OfTheJoined1000Paths(benchmark::State &state)
{
    vorl::bench::kernel_up();
    const juce::StringArray files = paths();
    for (auto _ : state) {
        const juce::String joined = files.joinIntoString("");
        char *digest = nullptr;
        md5_hash(joined.toRawUTF8(), joined.getNumBytesAsUTF8(), &digest);
        benchmark::DoNotOptimize(digest);
        sysmem_freeptr(digest);
    }
}
BENCHMARK(BM_Md5OfTheJoined1000Paths);

}  // namespace
