// nametab_bench.cpp: completing a typed text against 5,000 object names, as the new-object box does
// on each key press, in the two modes it uses: names beginning with the text and names containing it.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "kernel/nametab/nametab.h"
#include "../support/kernel_up.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr int name_count = 5000;

// 5,000 names of 50 families ("familyNN.memberNNN"), recorded once.
void record_names()
{
    static const bool done = [] {
        char name[64];
        char file[64];
        for (int i = 0; i < name_count; ++i) {
            std::snprintf(name, sizeof name, "family%02d.member%03d", i % 50, i / 50);
            std::snprintf(file, sizeof file, "family%02d", i % 50);
            nametab_add(gensym(name), gensym(file), ps_, ps_);
        }
        return true;
    }();
    (void)done;
}

// range(0): the mode (1 beginning with, 0 containing); the text "ily07" is inside 100 names, "family07"
// begins them.
void BM_nametab_getmatches(benchmark::State &state)
{
    vorl::bench::kernel_up();
    record_names();
    const long mode = state.range(0);
    const char *text = mode == 1 ? "family07" : "ily07";
    long found = 0;
    for (auto _ : state) {
        long count = 0;
        symbol **matches = nullptr;
        nametab_getmatches(text, &count, &matches, mode);
        found = count;
        sysmem_freeptr(matches);
    }
    state.counters["matches"] = static_cast<double>(found);
    state.counters["names"] = name_count;
}
BENCHMARK(BM_nametab_getmatches)->ArgName("mode")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
