// api_init_bench.cpp: the whole set-up of the patcher interface classes, as the application's start
// pays for it: the first call in the process (each step timed into the log), with the kernel and the
// patcher class already up. It runs once per process, so it must run before any other benchmark here
// brings the patcher layer up; later calls only test the once-flag, measured beside it.
#include <benchmark/benchmark.h>

#include "../support/kernel_up.h"
#include "files/filetypes/filetypes.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/jpatcher_api.h"
#include "patcher/jpatcher_class.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

void BM_ApiInitFirstCall(benchmark::State &state)
{
    vorl::bench::kernel_up();
    qnew_init();
    fileformat_init();
    jpatcher_initclass();
    if (class_getifloaded(_common_symbols->s_nobox, gensym("jpatchercontroller"))) {
        state.SkipWithError("the patcher interface is up already: run this benchmark first or alone");
        return;
    }
    for (auto _ : state)
        jpatcher_api_init();
}

BENCHMARK(BM_ApiInitFirstCall)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ApiInitLaterCall(benchmark::State &state)
{
    jpatcher_api_init();
    for (auto _ : state)
        jpatcher_api_init();
}

BENCHMARK(BM_ApiInitLaterCall);

}  // namespace
