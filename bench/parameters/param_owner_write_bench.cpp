// param_owner_write_bench.cpp: what writing a parameter's value to its owner costs: the record clips
// the linear value to 0..127, curves it with exponent 2 and writes it to the owner's "valueof" under its
// value lock inside the write context (param_object_parameter_zarnval_setter); against Pd 0.53 (in the
// same run) doing the same clip and curve, [clip 0 127] to [expr] to [f]. Both are timed per 1000
// writes; Pd times 10^6 writes inside its patch ([realtime]) and is started once per iteration. The
// floor is the owner's attribute set alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hub_bench_patcher.h"
#include "parameters/record/param_object.h"
#include "record_bench_owner.h"
#include "vorl/attribute.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::bench::parameters;

// The values written: a counter folded into -30..169, so that a sixth of them are clipped.
double value_written(long i) { return static_cast<double>(i % 200) - 30; }

void BM_owner_write(benchmark::State &state)
{
    RecordOwner *owner = record_owner_new();
    _param_object *record = param_object_new(&owner->ob);
    object_attr_setfloat(record, gensym("parameter_exponent"), 2.0);
    long i = 0;
    for (auto _ : state)
        for (int n = 0; n < 1000; ++n, ++i)
            param_object_parameter_zarnval_setter(record, value_written(i));
    const double last = std::clamp(value_written(i - 1), 0.0, 127.0);
    if (std::abs(owner->valueof - 127 * std::pow(last / 127, 2)) > 1e-9)
        state.SkipWithError("the owner did not get the curved value");
    state.SetLabel("1000 writes, clip and exponent 2");
    object_free(record);
    object_free(owner);
}
BENCHMARK(BM_owner_write);

// The floor: the owner's attribute set, which every write ends in.
void BM_owner_attribute_set(benchmark::State &state)
{
    RecordOwner *owner = record_owner_new();
    symbol *valueof = gensym("valueof");
    long i = 0;
    for (auto _ : state)
        for (int n = 0; n < 1000; ++n, ++i)
            object_attr_setfloat(&owner->ob, valueof, value_written(i));
    benchmark::DoNotOptimize(owner->valueof);
    state.SetLabel("1000 sets of valueof");
    object_free(owner);
}
BENCHMARK(BM_owner_attribute_set);

// Pd: [until] runs m writes: a counter, [mod 200], [- 30], [clip 0 127], the curve with [expr], [f].
void BM_pd_clip_expr_f(benchmark::State &state)
{
    constexpr long kWrites = 1000000;
    const int cords[][4] = {{7, 0, 8, 0},   {8, 0, 7, 1},   {7, 0, 9, 0},  {9, 0, 10, 0},
                            {10, 0, 11, 0}, {11, 0, 12, 0}, {12, 0, 13, 1}};
    const std::string round = "#X obj 400 10 f;\n#X obj 450 10 + 1;\n#X obj 400 40 mod 200;\n#X obj 400 70 - 30;\n"
                              "#X obj 400 100 clip 0 127;\n#X obj 400 130 expr 127*pow($f1/127\\, 2);\n"
                              "#X obj 400 160 f;\n";
    time_pd_patch(state, "vorl_bench_owner_write.pd", pd_timed_rounds(kWrites, round, cords), kWrites / 1000.0);
    state.SetLabel("1000 writes through [clip] [expr] [f]");
}
BENCHMARK(BM_pd_clip_expr_f)->UseManualTime()->Iterations(5);

}  // namespace
