// order_bench.cpp: the drawing order of boxes. 10^5 alternating "bringforward" and "sendbackward"
// messages to one box of a patcher of 100 placeholder boxes (the first 10 of the list background), each
// moving the box one place and telling the patcher "zorder"; then the same through the patcher's own
// messages, which name the box by its id.
#include <benchmark/benchmark.h>

#include <vector>

#include "../support/patcher_up.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr long kMessages = 100000;

// The patcher, and the box in the middle of the boxes above the background.
struct layered_patcher {
    _jpatcher *patcher = nullptr;
    t_jbox *middle = nullptr;

    layered_patcher()
    {
        patcher = vorl::bench::patcher_from_text(
            vorl::bench::placeholder_patcher_text(100, 1, 10, 0, [](int) { return vorl::bench::placeholder_cord{}; }));
        if (!patcher)
            return;
        const std::vector<void *> boxes = jpatcher_listitems(patcher->boxes);
        for (size_t i = 0; i < 10; ++i)
            static_cast<t_jbox *>(boxes[i])->background = 1;
        middle = static_cast<t_jbox *>(boxes[55]);
    }
    ~layered_patcher() { object_free(patcher); }
};

void report(benchmark::State &state)
{
    state.counters["s_per_message"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMessages,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BoxForwardBackward(benchmark::State &state)
{
    layered_patcher shown;
    symbol *forward = gensym("bringforward");
    symbol *backward = gensym("sendbackward");
    for (auto _ : state) {
        for (long i = 0; i < kMessages; ++i)
            object_method(shown.middle, (i & 1) ? backward : forward);
        benchmark::DoNotOptimize(shown.middle);
    }
    report(state);
}
BENCHMARK(BM_BoxForwardBackward)->Unit(benchmark::kMillisecond);

void BM_PatcherForwardBackward(benchmark::State &state)
{
    layered_patcher shown;
    atom named;
    atom_setsym(&named, shown.middle->id);
    for (auto _ : state) {
        for (long i = 0; i < kMessages; ++i) {
            if (i & 1)
                jpatcher_sendbackward(shown.patcher, nullptr, 1, &named);
            else
                jpatcher_bringforward(shown.patcher, nullptr, 1, &named);
        }
        benchmark::DoNotOptimize(shown.middle);
    }
    report(state);
}
BENCHMARK(BM_PatcherForwardBackward)->Unit(benchmark::kMillisecond);

}  // namespace
