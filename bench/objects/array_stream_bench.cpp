// array_stream_bench.cpp: the array objects that keep an array between messages and the one that
// evaluates an expression per element, each beside the plain computation it stands for: a million
// numbers through "array.stream 64" and "array.group 100" beside a std::deque window of the same
// length, with the allocations of the warmed-up loop counted, which must be 0; and "array.expr" over
// 100,000 elements beside expr_eval called once per element.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "../kernel/alloc_count.h"
#include "../support/counting_box.h"
#include "../support/value_sink.h"
#include "vorl/atomarray.h"
#include "vorl/expr.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

constexpr long kValues = 1000000;
constexpr long kElements = 100000;

// A million numbers sent one by one to the box, whose array outlet goes to a value sink.
void through_the_box(benchmark::State &state, const char *text)
{
    vorl::bench::CountedBox box(text);
    vorl::bench::ValueSink *sink = vorl::bench::value_sink_new();
    outlet_rm(outlet_nth(box.box, 0), box.counter);
    outlet_add(outlet_nth(box.box, 0), sink);
    symbol *const selector = gensym("int");
    atom value;
    for (long i = 0; i < 1000; ++i) {  // the arrays and caches grow to their size
        atom_setlong(&value, i);
        typedmess(box.box, selector, 1, &value);
    }
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long i = 0; i < kValues; ++i) {
            atom_setlong(&value, i);
            typedmess(box.box, selector, 1, &value);
        }
        allocations.report(state);
    }
    benchmark::DoNotOptimize(sink->count);
    state.SetItemsProcessed(state.iterations() * kValues);
    outlet_rm(outlet_nth(box.box, 0), sink);
    object_free(&sink->ob);
}

void BM_StreamWindowOf64(benchmark::State &state) { through_the_box(state, "array.stream 64"); }
BENCHMARK(BM_StreamWindowOf64)->Unit(benchmark::kMillisecond);

void BM_DequeWindowOf64(benchmark::State &state)
{
    std::deque<atom> window;
    for (auto _ : state) {
        for (long i = 0; i < kValues; ++i) {
            atom a;
            atom_setlong(&a, i);
            window.push_back(a);
            if (window.size() > 64)
                window.pop_front();
            benchmark::DoNotOptimize(window.back());
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_DequeWindowOf64)->Unit(benchmark::kMillisecond);

void BM_GroupsOf100(benchmark::State &state) { through_the_box(state, "array.group 100"); }
BENCHMARK(BM_GroupsOf100)->Unit(benchmark::kMillisecond);

void BM_DequeGroupsOf100(benchmark::State &state)
{
    std::deque<atom> group;
    for (auto _ : state) {
        for (long i = 0; i < kValues; ++i) {
            atom a;
            atom_setlong(&a, i);
            group.push_back(a);
            if (group.size() == 100) {
                benchmark::DoNotOptimize(group.front());
                group.clear();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_DequeGroupsOf100)->Unit(benchmark::kMillisecond);

std::vector<atom> numbers()
{
    std::vector<atom> atoms(kElements);
    for (long i = 0; i < kElements; ++i)
        atom_setlong(&atoms[static_cast<size_t>(i)], i);
    return atoms;
}

void BM_ArrayExprOver100000(benchmark::State &state)
{
    vorl::bench::CountedBox box("array.expr $i1 * 10 + 1");
    std::vector<atom> values = numbers();
    symbol *name = nullptr;
    object *input = arrayobj_register(&atomarray_new(kElements, values.data())->ob, &name);
    atom named;
    atom_setsym(&named, name);
    typedmess(box.box, gensym("array"), 1, &named);  // stores the input and runs once
    symbol *const bang = gensym("bang");
    for (auto _ : state)
        typedmess(box.box, bang, 0, nullptr);
    state.SetItemsProcessed(state.iterations() * kElements);
    arrayobj_release(input);
}
BENCHMARK(BM_ArrayExprOver100000)->Unit(benchmark::kMillisecond);

void BM_ExprEvalDirectly(benchmark::State &state)
{
    vorl::bench::counting_sink_class();
    atom text[5];
    atom_setsym(&text[0], gensym("$i1"));
    atom_setsym(&text[1], gensym("*"));
    atom_setlong(&text[2], 10);
    atom_setsym(&text[3], gensym("+"));
    atom_setlong(&text[4], 1);
    atom types[9];
    object *expr = expr_new(5, text, types);
    std::vector<atom> values = numbers();
    std::vector<atom> results(kElements);
    for (auto _ : state) {
        for (long i = 0; i < kElements; ++i)
            expr_eval(expr, 1, &values[static_cast<size_t>(i)], &results[static_cast<size_t>(i)]);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    object_free(expr);
}
BENCHMARK(BM_ExprEvalDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
