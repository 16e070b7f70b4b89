// routing_bench.cpp: messages through the matching boxes, made from box text as an object box makes
// them, each outlet feeding a counting sink: a million ints through "route" and through "select"
// (half matching, half rejected), floats through "select" with a fuzzy tolerance, and symbols through
// "route". The allocations of each timed loop are counted and must be 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "kernel/dispatch/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "objects/internals/internals.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatchercontroller.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kMessages = 1000000;

struct sink {
    object ob;
    long count;
};

void sink_bang(sink *x) { ++x->count; }
void sink_int(sink *x, int64_t) { ++x->count; }
void sink_float(sink *x, double) { ++x->count; }
void sink_anything(sink *x, symbol *, long, atom *) { ++x->count; }

vorlclass *sink_class()
{
    static vorlclass *const c = [] {
        vorl::bench::kernel_up();
        qnew_init();
        jpatcher_initclass();
        jpatchercontroller_initclass();
        internals_initclass();
        using vorl::as_method;
        vorlclass *k = class_new("routingbenchsink", nullptr, nullptr, sizeof(sink), nullptr, 0);
        class_addmethod(k, as_method(sink_bang), "bang", 0);
        class_addmethod(k, as_method(sink_int), "int", AT_LONG, 0);
        class_addmethod(k, as_method(sink_float), "float", AT_FLOAT, 0);
        class_addmethod(k, as_method(sink_anything), "list", AT_VARARGS, 0);
        class_addmethod(k, as_method(sink_anything), "anything", AT_VARARGS, 0);
        return k;
    }();
    return c;
}

// A box made from its text with one sink on all of its outlets.
struct routed_box {
    object *box = nullptr;
    sink *counter = nullptr;

    explicit routed_box(const char *text)
    {
        counter = static_cast<sink *>(object_alloc(sink_class()));
        long argc = 0;
        atom *argv = nullptr;
        atom_setparse(&argc, &argv, text);
        box = object_new_typed(_common_symbols->s_box, atom_getsym(argv), argc - 1, argv + 1);
        sysmem_freeptr(argv);
        for (int64_t n = 0; n < outlet_count(box); ++n)
            outlet_add(outlet_nth(box, n), counter);
    }
    ~routed_box()
    {
        object_free(box);
        object_free(counter);
    }
};

template <typename Send>
void run(benchmark::State &state, const char *text, Send send)
{
    routed_box r(text);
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
