// routing_bench.cpp: messages through the matching boxes, made from box text as an object box makes
// them, each outlet feeding a counting sink: a million ints through "route" and through "select"
// (half matching, half rejected), floats through "select" with a fuzzy tolerance, and symbols through
// "route". The allocations of each timed loop are counted and must be 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "../kernel/alloc_count.h"
#include "../support/counting_box.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr long kMessages = 1000000;

template <typename Send>
void run(benchmark::State &state, const char *text, Send send)
{
    vorl::bench::CountedBox r(text);
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long i = 0; i < kMessages; ++i)
            send(r.box, i);
        allocations.report(state);
    }
    benchmark::DoNotOptimize(r.counter->count);
    state.SetItemsProcessed(state.iterations() * kMessages);
}

using IntMethod = void *(*)(object *, int64_t);
using FloatMethod = void *(*)(object *, double);

void BM_RouteInts(benchmark::State &state)
{
    run(state, "route 0 2 4 6", [](object *box, long i) {
        static const auto fn = reinterpret_cast<IntMethod>(object_getmethod(box, _common_symbols->s_int));
        fn(box, i & 7);
    });
}
BENCHMARK(BM_RouteInts)->Unit(benchmark::kMillisecond);

void BM_RouteSelectors(benchmark::State &state)
{
    static symbol *const words[] = {gensym("foo"), gensym("bar"), gensym("baz"), gensym("qux")};
    run(state, "route foo bar", [](object *box, long i) {
        atom a;
        atom_setlong(&a, i);
        object_method_typed(box, words[i & 3], 1, &a, nullptr);
    });
}
BENCHMARK(BM_RouteSelectors)->Unit(benchmark::kMillisecond);

void BM_SelectInts(benchmark::State &state)
{
    run(state, "sel 0 2 4 6", [](object *box, long i) {
        static const auto fn = reinterpret_cast<IntMethod>(object_getmethod(box, _common_symbols->s_int));
        fn(box, i & 7);
    });
}
BENCHMARK(BM_SelectInts)->Unit(benchmark::kMillisecond);

void BM_SelectFuzzyFloats(benchmark::State &state)
{
    run(state, "sel 0.1 0.2 0.3 @matchfloat 1 @fuzzy epsilon", [](object *box, long i) {
        static const auto fn = reinterpret_cast<FloatMethod>(object_getmethod(box, _common_symbols->s_float));
        fn(box, 0.1 * static_cast<double>(i & 7));
    });
}
BENCHMARK(BM_SelectFuzzyFloats)->Unit(benchmark::kMillisecond);

}  // namespace
