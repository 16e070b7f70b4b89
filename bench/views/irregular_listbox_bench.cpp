// irregular_listbox_bench.cpp: scrolling the irregular list box a page at a time over 100,000 rows,
// against the toolkit's list box of fixed-height rows over the same texts, and the update after 128
// rows are appended against the toolkit list box's own.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "views/lists/irregular_listbox.h"
#include "views_up.h"

namespace {

constexpr int kRows = 100000;
constexpr int kLineHeight = 20;
constexpr int kViewHeight = 400;
constexpr int kAppended = 128;

const std::vector<std::string> &texts()
{
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> made;
        made.reserve(kRows + kAppended);
        for (int i = 0; i < kRows + kAppended; ++i)
            made.push_back("row " + std::to_string(i) + ": some text a console might show");
        return made;
    }();
    return rows;
}

// Both models answer the same rows of one line each; nothing paints without a window.
struct Irregular : juce::IrregularListBoxModel {
    int rows = kRows;
    int getNumRows() override { return rows; }
    int getLinesForRow(int row) override { return row >= 0 && row < rows ? 1 : 0; }
    void paintListBoxItem(int row, juce::Graphics &g, int, int, bool) override { g.drawSingleLineText(texts()[static_cast<size_t>(row)], 0, 10); }
};

struct Fixed : juce::ListBoxModel {
    int rows = kRows;
    int getNumRows() override { return rows; }
    void paintListBoxItem(int row, juce::Graphics &g, int, int, bool) override { g.drawSingleLineText(texts()[static_cast<size_t>(row)], 0, 10); }
};

void set_line_height(juce::IrregularListBox &list) { list.setLineHeight(kLineHeight); }
void set_line_height(juce::ListBox &list) { list.setRowHeight(kLineHeight); }

// A list of the model's rows, a view high, its content taken in, for the run.
template <class List, class Model, class Run>
void on_list(benchmark::State &state, Run run)
{
    vorl::bench::views_up();
    Model model;
    List list("list", &model);
    set_line_height(list);
    list.setBounds(0, 0, 300, kViewHeight);
    list.updateContent();
    run(state, list, model);
}

// A page down at each step, back to the top at the end.
constexpr auto scroll_pages = [](benchmark::State &state, auto &list, auto &) {
    juce::Viewport &viewport = *list.getViewport();
    const int end = kRows * kLineHeight - kViewHeight;
    int y = 0;
    for (auto _ : state) {
        y = y + kViewHeight > end ? 0 : y + kViewHeight;
        viewport.setViewPosition(0, y);
        benchmark::DoNotOptimize(viewport.getViewPositionY());
    }
};

// 128 rows come at the end of a list scrolled to its end; the list takes them.
constexpr auto append_rows = [](benchmark::State &state, auto &list, auto &model) {
    for (auto _ : state) {
        state.PauseTiming();
        model.rows = kRows;
        list.updateContent();
        list.getViewport()->setViewPosition(0, kRows * kLineHeight);
        model.rows = kRows + kAppended;
        state.ResumeTiming();
        list.updateContent();
    }
};

void BM_IrregularListScrollPage(benchmark::State &state) { on_list<juce::IrregularListBox, Irregular>(state, scroll_pages); }
BENCHMARK(BM_IrregularListScrollPage);

void BM_ToolkitListScrollPage(benchmark::State &state) { on_list<juce::ListBox, Fixed>(state, scroll_pages); }
BENCHMARK(BM_ToolkitListScrollPage);

void BM_IrregularListAppend128(benchmark::State &state) { on_list<juce::IrregularListBox, Irregular>(state, append_rows); }
BENCHMARK(BM_IrregularListAppend128);

void BM_ToolkitListAppend128(benchmark::State &state) { on_list<juce::ListBox, Fixed>(state, append_rows); }
BENCHMARK(BM_ToolkitListAppend128);

}  // namespace
