// param_display_bench.cpp: display texts of parameter values, per unit style, against the peer the
// speed goal names: snprintf of the same format into a stack buffer. Each iteration formats 1000 values
// spread over the range, so a run of 1000 iterations is 10^6 texts.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "parameters/record/param_object.h"
#include "record_bench_owner.h"
#include "vorl/attribute.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using vorl::bench::parameters::record_owner_new;

constexpr int k_values = 1000;

// The style, its range and the format snprintf is given for the same text.
struct Style {
    long style;
    double min, max;
    const char *format;
};
constexpr Style k_styles[] = {
    {0, 0, 255, "%ld"},       {1, 0, 1, "%.2f"},       {2, 0, 20000, "%.2f ms"}, {3, 20, 20000, "%.0f Hz"},
    {4, -70, 6, "%.1f dB"},   {5, 0, 100, "%.1f %%"},  {6, -50, 50, "%ldR"},     {7, -24, 24, "+%ld st"},
    {8, 0, 127, "C%ld"},
};

void BM_display_text(benchmark::State &state)
{
    const Style &s = k_styles[state.range(0)];
    vorl::bench::parameters::RecordOwner *owner = record_owner_new();
    _param_object *record = param_object_new(&owner->ob);
    object_attr_setlong(record, gensym("parameter_type"), s.style == 0 || s.style >= 6 ? 1 : 0);
    atom range[2];
    atom_setfloat(&range[0], s.min);
    atom_setfloat(&range[1], s.max);
    object_attr_setvalueof(record, gensym("parameter_range"), 2, range);
    object_attr_setlong(record, gensym("parameter_unitstyle"), s.style);
    const double step = (s.max - s.min) / k_values;
    for (auto _ : state)
        for (int i = 0; i < k_values; ++i)
            benchmark::DoNotOptimize(param_object_parameter_string_get(record, nullptr, s.min + i * step));
    state.SetItemsProcessed(state.iterations() * k_values);
    object_free(record);
    object_free(owner);
}

void BM_snprintf_peer(benchmark::State &state)
{
    const Style &s = k_styles[state.range(0)];
    const double step = (s.max - s.min) / k_values;
    const bool integral = s.style == 0 || s.style >= 6;
    char buffer[256];
    for (auto _ : state)
        for (int i = 0; i < k_values; ++i) {
            const double v = s.min + i * step;
            if (integral)
                std::snprintf(buffer, sizeof buffer, s.format, static_cast<long>(v));
            else
                std::snprintf(buffer, sizeof buffer, s.format, v);
            benchmark::DoNotOptimize(buffer);
        }
    state.SetItemsProcessed(state.iterations() * k_values);
}

}  // namespace

BENCHMARK(BM_display_text)->DenseRange(0, 8)->Iterations(1000);
BENCHMARK(BM_snprintf_peer)->DenseRange(0, 8)->Iterations(1000);
