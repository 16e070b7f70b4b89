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

// A box made from its text whose left outlet goes to a value sink, which takes the array by name
// without casting it to a list.
struct SunkBox {
    explicit SunkBox(const char *text) : counted(text), sink(vorl::bench::value_sink_new()), box(counted.box)
    {
        outlet_rm(outlet_nth(box, 0), counted.counter);
        outlet_add(outlet_nth(box, 0), sink);
    }
    ~SunkBox()
    {
        outlet_rm(outlet_nth(box, 0), sink);
        object_free(&sink->ob);
    }
    SunkBox(const SunkBox &) = delete;
    SunkBox &operator=(const SunkBox &) = delete;

    vorl::bench::CountedBox counted;
    vorl::bench::ValueSink *sink;
    object *box;
};

// A million numbers sent one by one to the box.
void through_the_box(benchmark::State &state, const char *text)
{
    SunkBox sunk(text);
    symbol *const selector = gensym("int");
    atom value;
    for (long i = 0; i < 1000; ++i) {  // the arrays and caches grow to their size
        atom_setlong(&value, i);
        typedmess(sunk.box, selector, 1, &value);
    }
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long i = 0; i < kValues; ++i) {
            atom_setlong(&value, i);
            typedmess(sunk.box, selector, 1, &value);
        }
        allocations.report(state);
    }
    benchmark::DoNotOptimize(sunk.sink->count);
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_StreamWindowOf64(benchmark::State &state) { through_the_box(state, "array.stream 64"); }
BENCHMARK(BM_StreamWindowOf64)->Unit(benchmark::kMillisecond);

// A million numbers into a std::deque of the length: as a window the oldest leaves once it is longer,
// as a group it is emptied once full.
void through_a_deque(benchmark::State &state, size_t length, bool window)
{
    std::deque<atom> kept;
    for (auto _ : state) {
        for (long i = 0; i < kValues; ++i) {
            atom a;
            atom_setlong(&a, i);
            kept.push_back(a);
            benchmark::DoNotOptimize(kept.front());
            if (window && kept.size() > length)
                kept.pop_front();
            else if (!window && kept.size() == length)
                kept.clear();
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_DequeWindowOf64(benchmark::State &state) { through_a_deque(state, 64, true); }
BENCHMARK(BM_DequeWindowOf64)->Unit(benchmark::kMillisecond);

void BM_GroupsOf100(benchmark::State &state) { through_the_box(state, "array.group 100"); }
BENCHMARK(BM_GroupsOf100)->Unit(benchmark::kMillisecond);

void BM_DequeGroupsOf100(benchmark::State &state) { through_a_deque(state, 100, false); }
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
    SunkBox sunk("array.expr $i1 * 10 + 1");
    std::vector<atom> values = numbers();
    symbol *name = nullptr;
    object *input = arrayobj_register(&atomarray_new(kElements, values.data())->ob, &name);
    atom named;
    atom_setsym(&named, name);
    typedmess(sunk.box, gensym("array"), 1, &named);  // stores the input and runs once
    symbol *const bang = gensym("bang");
    for (auto _ : state)
        typedmess(sunk.box, bang, 0, nullptr);
    benchmark::DoNotOptimize(sunk.sink->count);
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
