// loadbang_bench.cpp: emptying the load-bang chain with loadbang_dequeue when N top-level patchers are
// queued, in milliseconds per pass and microseconds per patcher. Making and freeing the patchers is not
// timed.
#include <benchmark/benchmark.h>

#include <vector>

#include "../support/kernel_up.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/jpatcher_class.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// Times one loadbang_dequeue call per pass over a batch of new patchers. With the clock stopped, a
// pass clears the queue and makes the patchers, and afterwards frees them. patcher_up runs first,
// and once only, because new_patcher needs the patcher class.
void patcher_up()
{
    static const bool done = [] {
        vorl::bench::kernel_up();
        qnew_init();
        jpatcher_initclass();
        return true;
    }();
    (void)done;
}

_jpatcher *new_patcher()
{
    return reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
}


void BM_LoadbangDequeue(benchmark::State &state)
{
    patcher_up();
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<_jpatcher *> patchers;
    patchers.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        // Drops whatever was queued earlier, so the timed call meets only this pass's patchers;
        // clearing after making them would empty the queue under test.
        loadbang_clearqueue();
        for (size_t i = 0; i < count; ++i)
            patchers.push_back(new_patcher());
        state.ResumeTiming();
        loadbang_dequeue();
        state.PauseTiming();
        for (_jpatcher *p : patchers)
            object_free(p);
        patchers.clear();
        state.ResumeTiming();
    }
    // The inverted rate is the measured time divided by the patchers handled: a 2 ms pass over
    // 1000 patchers comes to 2 microseconds each.
    state.counters["us_per_patcher"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(count),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadbangDequeue)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
