// expr_bench.cpp: evaluating built expressions (with the allocations the loop makes, which should be
// none) and building them.
#include <benchmark/benchmark.h>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "vorl/expr.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

object *build(const char *text)
{
    atom a;
    atom_setsym(&a, gensym(text));
    atom types[9];
    return expr_new(1, &a, types);
}

void evaluate(benchmark::State &state, const char *text)
{
    vorl::bench::kernel_up();
    object *x = build(text);
    // An integer and a float, in the order the expression's inlets take them.
    const bool integer_first = text[1] == 'i';
    atom inputs[2];
    atom_setlong(&inputs[integer_first ? 0 : 1], 3);
    atom_setfloat(&inputs[integer_first ? 1 : 0], 0.5);
    atom result;
    vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(expr_eval(x, 2, inputs, &result));
    allocations.report(state);
    state.SetItemsProcessed(state.iterations() * 1000);
    object_free(x);
}

void BM_EvaluateArithmetic(benchmark::State &state) { evaluate(state, "$i1*2+$f2/3"); }
void BM_EvaluateFunctions(benchmark::State &state) { evaluate(state, "sin($f1)+pow(2,$i2)"); }

void BM_BuildThousandExpressions(benchmark::State &state)
{
    vorl::bench::kernel_up();
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            object_free(build("$i1*2+$f2/3 + sin($f3) * (4 - $i4)"));
}

BENCHMARK(BM_EvaluateArithmetic)->Iterations(1000);
BENCHMARK(BM_EvaluateFunctions)->Iterations(1000);
BENCHMARK(BM_BuildThousandExpressions);

}  // namespace
