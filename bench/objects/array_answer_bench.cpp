// array_answer_bench.cpp: sorting and asking the patcher per element, each figure beside its peer:
// "array.sort @simple 1" re-sorting 100,000 stored atoms (longs and floats mixed) beside
// std::stable_sort of the same elements' pointers with the same comparison; "array.sort" asking an
// instant answerer about 10,000 longs, with the comparisons counted against n ceil(log2 n); and
// "array.filter" and "array.map" over 100,000 longs with an instant answerer, per element, with the
// messages each element costs on the outlets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "../support/counting_box.h"
#include "objects/array/array_merge.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

constexpr long kSorted = 100000;
constexpr long kAsked = 10000;
constexpr long kElements = 100000;

std::vector<atom> shuffled(long n, bool mixed)
{
    std::mt19937_64 random(7);
    std::vector<atom> atoms(static_cast<size_t>(n));
    for (atom &a : atoms) {
        const auto v = static_cast<long>(random() % 1000000);
        if (mixed && v % 2)
            atom_setfloat(&a, static_cast<double>(v) + 0.5);
        else
            atom_setlong(&a, v);
    }
    return atoms;
}

void send_list(object *box, std::vector<atom> &atoms)
{
    typedmess(box, gensym("list"), static_cast<long>(atoms.size()), atoms.data());
}

void BM_SimpleSortBox(benchmark::State &state)
{
    vorl::bench::CountedBox sort("array.sort @simple 1");
    std::vector<atom> atoms = shuffled(kSorted, true);
    send_list(sort.box, atoms);  // stored once; each bang sorts the stored input again
    for (auto _ : state)
        typedmess(sort.box, gensym("bang"), 0, nullptr);
    state.SetItemsProcessed(state.iterations() * kSorted);
}
BENCHMARK(BM_SimpleSortBox)->Unit(benchmark::kMillisecond);

void BM_StdStableSortSameComparison(benchmark::State &state)
{
    std::vector<atom> atoms = shuffled(kSorted, true);
    std::vector<const atom *> items(atoms.size());
    for (auto _ : state) {
        for (size_t i = 0; i < atoms.size(); ++i)
            items[i] = &atoms[i];
        std::stable_sort(items.begin(), items.end(),
                         [](const atom *a, const atom *b) { return array_sort_sortfn(a, b, 0) != 0; });
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kSorted);
}
BENCHMARK(BM_StdStableSortSameComparison)->Unit(benchmark::kMillisecond);

// Hears every message of the box's question outlets and, at the last one of each question, answers
// through its outlet wired to the box's inlet 1: the answer is made of the last number heard and the
// one before it.
struct Answerer {
    object ob;
    outlet *out;
    long per_question;  // messages that make one question
    long heard;
    long previous;
    long questions;
    long kind;  // 0 sort (left after right), 1 filter (odd), 2 map (double)
};

void answerer_int(Answerer *x, int64_t n)
{
    if (++x->heard % x->per_question != 0) {
        x->previous = static_cast<long>(n);
        return;
    }
    ++x->questions;
    const long v = static_cast<long>(n);
    outlet_int(x->out, x->kind == 0 ? (v > x->previous ? 1 : 0) : x->kind == 1 ? (v & 1) : 2 * v);
}

vorlclass *answerer_class()
{
    static vorlclass *const c = [] {
        vorl::bench::counting_sink_class();
        vorlclass *k = class_new("benchanswerer", nullptr, nullptr, sizeof(Answerer), nullptr, 0);
        class_addmethod(k, vorl::as_method(answerer_int), "int", AT_LONG, 0);
        return k;
    }();
    return c;
}

// The box with an answerer on its question outlets (from first on) answering into its inlet 1.
struct Answered {
    vorl::bench::CountedBox box;
    Answerer *answerer;

    Answered(const char *text, long first, long kind) : box(text)
    {
        answerer = static_cast<Answerer *>(object_alloc(answerer_class()));
        answerer->out = outlet_new(answerer, nullptr);
        answerer->per_question = outlet_count(box.box) - first;
        answerer->kind = kind;
        for (int64_t n = first; n < outlet_count(box.box); ++n) {
            outlet_rm(outlet_nth(box.box, n), box.counter);
            outlet_add(outlet_nth(box.box, n), answerer);
        }
        outlet_add(answerer->out, inlet_nth(box.box, 1));
    }
    ~Answered() { object_free(&answerer->ob); }
    Answered(const Answered &) = delete;
    Answered &operator=(const Answered &) = delete;
};

void BM_PatcherSortComparisons(benchmark::State &state)
{
    Answered sort("array.sort", 1, 0);
    std::vector<atom> atoms = shuffled(kAsked, false);
    send_list(sort.box.box, atoms);
    sort.answerer->questions = 0;
    for (auto _ : state)
        typedmess(sort.box.box, gensym("bang"), 0, nullptr);
    const double bound = static_cast<double>(kAsked) * std::ceil(std::log2(static_cast<double>(kAsked)));
    state.counters["comparisons_per_sort"] =
        static_cast<double>(sort.answerer->questions) / static_cast<double>(state.iterations());
    state.counters["of_n_ceil_log2_n"] =
        static_cast<double>(sort.answerer->questions) / static_cast<double>(state.iterations()) / bound;
    state.counters["sorted"] = sort.box.counter->count > 0 ? 1 : 0;
}
BENCHMARK(BM_PatcherSortComparisons)->Unit(benchmark::kMillisecond);

void per_element(benchmark::State &state, const char *text, long kind)
{
    Answered box(text, 1, kind);
    std::vector<atom> atoms = shuffled(kElements, false);
    send_list(box.box.box, atoms);
    box.answerer->heard = 0;
    for (auto _ : state)
        typedmess(box.box.box, gensym("bang"), 0, nullptr);
    const auto elements = static_cast<double>(state.iterations() * kElements);
    state.SetItemsProcessed(state.iterations() * kElements);
    state.counters["time_per_element"] =
        benchmark::Counter(elements, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["outputs_per_element"] = static_cast<double>(box.answerer->heard) / elements;
}

void BM_FilterPerElement(benchmark::State &state) { per_element(state, "array.filter", 1); }
BENCHMARK(BM_FilterPerElement)->Unit(benchmark::kMillisecond);

void BM_MapPerElement(benchmark::State &state) { per_element(state, "array.map", 2); }
BENCHMARK(BM_MapPerElement)->Unit(benchmark::kMillisecond);

}  // namespace
