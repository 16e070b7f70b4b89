// dataview_bench.cpp: the table widget's model at 100,000 rows, each beside a peer in the same run:
// adding the rows against the same ids put into a std::unordered_map and a std::vector (at most 3
// times as long); a numeric sort through the client against std::stable_sort of the same values (at
// most 3 times; 1,000,000 rows reported as well); and the first type-ahead, which fetches, orders and
// searches the column's texts, against fetching the same texts from the client once and scanning
// them (at most 2 times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

constexpr long kRows = 100000;
constexpr long cell_text_size = 512;

// Rows are the numbers 1 to n; the client answers row r's value and text from these tables.
std::vector<double> g_values;
std::vector<std::string> g_texts;

void getcellvalue(object *, symbol *, void *row, long *count, atom *value)
{
    atom_setfloat(value, g_values[static_cast<size_t>(reinterpret_cast<long>(row) - 1)]);
    *count = 1;
}

void getcelltext(object *, symbol *, void *row, char *text, long size)
{
    const std::string &cell = g_texts[static_cast<size_t>(reinterpret_cast<long>(row) - 1)];
    const size_t n = std::min(cell.size(), static_cast<size_t>(size - 1));
    std::memcpy(text, cell.data(), n);
    text[n] = 0;
}

object *client()
{
    static object *const made = [] {
        vorl::bench::kernel_up();
        jdataview_initclass();
        vorlclass *c = class_new("bench.dataviewclient", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, vorl::as_method(getcellvalue), "getcellvalue", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(getcelltext), "getcelltext", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return static_cast<object *>(object_alloc(c));
    }();
    return made;
}

void fill_tables(long n)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0, 1000);
    std::uniform_int_distribution<int> letter('a', 'z');
    g_values.resize(static_cast<size_t>(n));
    g_texts.resize(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        g_values[static_cast<size_t>(i)] = value(random);
        std::string text(10, ' ');
        for (char &c : text)
            c = static_cast<char>(letter(random));
        g_texts[static_cast<size_t>(i)] = text;
    }
}

std::vector<void *> ids(long n)
{
    std::vector<void *> made;
    for (long i = 1; i <= n; ++i)
        made.push_back(reinterpret_cast<void *>(i));
    return made;
}

// A dataview of the client with one column "c", numeric when asked.
t_jdataview *dataview(bool numeric)
{
    object *answering = client();
    t_jdataview *dv = jdataview_new();
    jdataview_setclient(dv, answering);
    jcolumn_setnumeric(jdataview_addcolumn(dv, gensym("c"), nullptr), numeric);
    return dv;
}

void BM_DataviewAddRows(benchmark::State &state)
{
    t_jdataview *dv = dataview(false);
    std::vector<void *> rows = ids(kRows);
    for (auto _ : state) {
        jdataview_clear(dv);
        jdataview_addrows(dv, kRows, rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    object_free(dv);
}
BENCHMARK(BM_DataviewAddRows)->Unit(benchmark::kMillisecond);

void BM_MapAndVectorAddRows(benchmark::State &state)
{
    std::vector<void *> rows = ids(kRows);
    std::unordered_map<void *, long> positions;
    std::vector<void *> order;
    for (auto _ : state) {
        positions.clear();
        order.clear();
        for (void *row : rows) {
            positions.try_emplace(row, static_cast<long>(order.size()));
            order.push_back(row);
        }
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MapAndVectorAddRows)->Unit(benchmark::kMillisecond);

void BM_DataviewNumericSort(benchmark::State &state)
{
    const long n = state.range(0);
    client();
    fill_tables(n);
    t_jdataview *dv = dataview(true);
    std::vector<void *> rows = ids(n);
    for (auto _ : state) {
        state.PauseTiming();
        jdataview_clear(dv);
        jdataview_addrows(dv, n, rows.data());
        state.ResumeTiming();
        jdataview_sort(dv, gensym("c"), 1);
    }
    state.SetItemsProcessed(state.iterations() * n);
    object_free(dv);
}
BENCHMARK(BM_DataviewNumericSort)->Arg(kRows)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_StableSortValues(benchmark::State &state)
{
    const long n = state.range(0);
    fill_tables(n);
    std::vector<double> values;
    for (auto _ : state) {
        state.PauseTiming();
        values = g_values;
        state.ResumeTiming();
        std::stable_sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StableSortValues)->Arg(kRows)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DataviewFirstTypeAhead(benchmark::State &state)
{
    client();
    fill_tables(kRows);
    t_jdataview *dv = dataview(false);
    std::vector<void *> rows = ids(kRows);
    jdataview_addrows(dv, kRows, rows.data());
    jdataview_setsearchcolumn(dv, jdataview_getnamedcolumn(dv, gensym("c")));
    for (auto _ : state) {
        jdataview_keynavigate(dv, "");
        jdataview_keynavigate(dv, "m");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    object_free(dv);
}
BENCHMARK(BM_DataviewFirstTypeAhead)->Unit(benchmark::kMillisecond);

// Asks the client for every text once, as the dataview does, and keeps the first that starts with the
// typed text regardless of case.
void BM_FetchAndScanTexts(benchmark::State &state)
{
    object *asked = client();
    fill_tables(kRows);
    std::vector<void *> rows = ids(kRows);
    symbol *column = gensym("c");
    symbol *getcelltext_ = gensym("getcelltext");
    char text[cell_text_size];
    for (auto _ : state) {
        void *found = nullptr;
        for (void *row : rows) {
            text[0] = 0;
            object_method(asked, getcelltext_, column, row, text, reinterpret_cast<void *>(cell_text_size));
            if (!found && strncasecmp(text, "m", 1) == 0)
                found = row;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchAndScanTexts)->Unit(benchmark::kMillisecond);

}  // namespace
