// refbar_filter_bench.cpp: filtering the reference sidebar's 2,000 entries (ten sections of 200 operators
// with digests) as the user types, the list box taking the rows that pass; beside the toolkit's
// juce::ListBox whose model filters the same rows by the same rule (the text in the name or the digest)
// into the row numbers it shows, in the same run.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <string_view>
#include <vector>

#include "patcher/editing/jpatcher_makers.h"
#include "views/reference/refbar.h"
#include "views/reference/refbar_component.h"
#include "views_chain.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::bench::Chain;

constexpr int kSections = 10;
constexpr int kPerSection = 200;
// What the user types, a letter at a time, then clears.
const char *const kTyped[] = {"s", "si", "sig", "sign", "signa", "signal", "", "2", "27", "x", ""};

struct Row {
    std::string name;
    std::string digest;
};

const std::vector<Row> &refbar_bench_rows()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> made;
        for (int i = 0; i < kSections * kPerSection; ++i)
            made.push_back({"op" + std::to_string(i), "Process a signal by step " + std::to_string(i % 97)});
        return made;
    }();
    return rows;
}

_dictionary *operator_dictionary()
{
    _dictionary *d = dictionary_new();
    const std::vector<Row> &rows = refbar_bench_rows();
    for (int s = 0; s < kSections; ++s) {
        _dictionary *section = dictionary_new();
        for (int i = 0; i < kPerSection; ++i) {
            const Row &row = rows[static_cast<size_t>(s * kPerSection + i)];
            _dictionary *entry = dictionary_new();
            dictionary_appendsym(entry, gensym("digest"), gensym(row.digest.c_str()));
            dictionary_appenddictionary(section, gensym(row.name.c_str()), reinterpret_cast<object *>(entry));
        }
        dictionary_appenddictionary(d, gensym(("category " + std::to_string(s)).c_str()), reinterpret_cast<object *>(section));
    }
    return d;
}

// The peer: the same rows, the same rule, the passing rows' numbers for the list.
class FilteredRows : public juce::ListBoxModel {
public:
    void filter(std::string_view text)
    {
        shown.clear();
        const std::vector<Row> &rows = refbar_bench_rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (text.empty() || rows[i].name.find(text) != std::string::npos ||
                rows[i].digest.find(text) != std::string::npos)
                shown.push_back(static_cast<int>(i));
    }
    int getNumRows() override { return static_cast<int>(shown.size()); }
    void paintListBoxItem(int, juce::Graphics &, int, int, bool) override {}

private:
    std::vector<int> shown;
};

void BM_RefbarFilter2000Entries(benchmark::State &state)
{
    Chain chain(0);
    refbar_initclass();
    auto *box = reinterpret_cast<t_refbar *>(
        newobject_sprintf(reinterpret_cast<_jpatcher *>(chain.patcher), "@vorlclass refbar @patching_rect 0 0 300 600"));
    vorl::views::reference::RefbarComponent *component = box ? box->state->component.getComponent() : nullptr;
    if (!component) {
        state.SkipWithError("the box has no component");
        return;
    }
    _dictionary *d = operator_dictionary();
    object_method(box, gensym("dictionary_categories"), d);
    object_free(d);
    size_t step = 0;
    for (auto _ : state) {
        vorl::views::reference::refbar_filter_contains(box, kTyped[step++ % std::size(kTyped)]);
        benchmark::DoNotOptimize(component->getList().getNumRows());
    }
    state.SetItemsProcessed(state.iterations() * kSections * kPerSection);
}
BENCHMARK(BM_RefbarFilter2000Entries)->Unit(benchmark::kMicrosecond);

void BM_JuceListBoxFilter2000Rows(benchmark::State &state)
{
    Chain chain(0);
    FilteredRows model;
    juce::ListBox list({}, &model);
    list.setBounds(0, 0, 300, 600);
    size_t step = 0;
    for (auto _ : state) {
        model.filter(kTyped[step++ % std::size(kTyped)]);
        list.updateContent();
        benchmark::DoNotOptimize(list.getModel()->getNumRows());
    }
    state.SetItemsProcessed(state.iterations() * kSections * kPerSection);
}
BENCHMARK(BM_JuceListBoxFilter2000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
