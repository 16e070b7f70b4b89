// paste_bench.cpp: a paste of a chain of 1,000 boxes and its 999 cords on the clipboard as JSON text,
// into an empty patcher as one recorded step (the text read, parsed and made into boxes and cords). Its
// peer is BM_LoadChainDocument (newobjects_bench.cpp), reading the same chain's JSON text as a patcher:
// run both with --benchmark_filter='PasteChain|LoadChainDocument'.
#include <benchmark/benchmark.h>

#include <string>

#include "../support/held_clipboard.h"
#include "../support/patcher_up.h"
#include "patcher/editing/clipboard.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "vorl/symbol.h"
#include "vorl/systemclip.h"

namespace {

constexpr int kChain = 1000;

std::string chain_text()
{
    return vorl::bench::placeholder_patcher_text(kChain, 1, 1, kChain - 1, [](int c) {
        return vorl::bench::placeholder_cord{c, 0, c + 1};
    });
}

void BM_PasteChainRecorded(benchmark::State &state)
{
    vorl::bench::patcher_up();
    clipboard_initclass();
    // The patcher dictionary as a copy writes it: the "patcher" level is the document's, not the copy's.
    std::string text = chain_text();
    text = text.substr(std::string(R"({"patcher":)").size());
    text.pop_back();
    vorl::bench::HeldText held(text);
    long boxes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = vorl::bench::patcher_from_text(R"({"patcher":{"boxes":[],"lines":[]}})");
        state.ResumeTiming();
        jpatchercontroller_paste(p->controller);
        state.PauseTiming();
        boxes = linklist_getsize(p->boxes);
        object_free(p);
        state.ResumeTiming();
    }
    if (boxes != kChain)
        state.SkipWithError("the chain was not pasted whole");
}
BENCHMARK(BM_PasteChainRecorded)->Unit(benchmark::kMillisecond);

}  // namespace
