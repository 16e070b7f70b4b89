// wiretap_bench.cpp: 10^6 ints sent through one cord whose connection a wiretap watches, beside the same
// cord unwatched, with the message debugger's trace off and on. The ratio of a watched case to its
// unwatched peer of the same trace setting is the cost of the tap.
#include <benchmark/benchmark.h>

#include "../support/patcher_up.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/editing/wiretap.h"
#include "vorl/class.h"
#include "vorl/outlet.h"

namespace {

constexpr int64_t kInts = 1000000;

struct End {
    object ob;
    outlet *out;
    int64_t total;
};

void *end_int(End *x, int64_t n)
{
    x->total += n;
    return nullptr;
}

vorlclass *end_class()
{
    static vorlclass *const c = [] {
        vorl::bench::patcher_up();
        wiretap_initclass();
        vorlclass *made = class_new("bench_cordend", nullptr, nullptr, sizeof(End), nullptr, 0);
        class_addmethod(made, vorl::as_method(end_int), "int", AT_LONG, 0);
        return made;
    }();
    return c;
}

void BM_CordInts(benchmark::State &state)
{
    const bool watched = state.range(0) != 0;
    const bool traced = state.range(1) != 0;
    auto *from = static_cast<End *>(object_alloc(end_class()));
    auto *to = static_cast<End *>(object_alloc(end_class()));
    from->out = outlet_new(from, nullptr);
    outlet_add(from->out, to);
    object *tap = watched ? wiretap_new(from->out, &from->ob, &to->ob, to, nullptr, nullptr, 0, 1) : nullptr;
    g_vorl_trace = traced ? 1 : 0;
    for (auto _ : state) {
        for (int64_t i = 0; i < kInts; ++i)
            outlet_int(from->out, i);
        benchmark::DoNotOptimize(to->total);
    }
    g_vorl_trace = 0;
    state.SetItemsProcessed(state.iterations() * kInts);
    if (tap) {
        wiretap_remove(tap);
        object_free(tap);
    }
    object_free(from);
    object_free(to);
}
BENCHMARK(BM_CordInts)
    ->ArgNames({"watched", "trace"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
