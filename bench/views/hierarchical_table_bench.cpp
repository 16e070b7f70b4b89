// hierarchical_table_bench.cpp: the sectioned table list box beside its peers in the same run:
// painting 1,000 item rows (10 sections of 100, their header rows shown too) against the toolkit's
// bare table list box painting the same 1,000 rows of the same texts (at most 1.5 times as long); and
// 1,000,000 flat-row lookups over 100 sections against one flat index map (the kernel's indexmap of
// every flat row's place, at most 2 times); a plain array of the places is reported as well.
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "kernel/containers/indexmap.h"
#include "views/lists/hierarchical_table_listbox.h"
#include "views_up.h"
#include "vorl/object.h"

namespace {

using vorl::views::HierarchicalTableListBox;
using vorl::views::HierarchicalTableListBoxModel;

// Used both as the table's row height and to work out the image height in paint_all, so a change
// here keeps the two in step.
constexpr int kRowHeight = 20;
// Column ids run from 1 to kColumns: add_columns hands them out and cell_text subtracts 1 to get
// back to a zero-based place.
constexpr int kColumns = 3;

// The texts are built once and handed out by reference, so painting a cell builds no string. Row
// 205, column 2 reads entry 205 * 3 + 1 = 616, made above as "row 205 cell 1". A column below 1 or
// above kColumns would read a wrong entry or run outside the vector.
const juce::String &cell_text(int row, int column)
{
    static const std::vector<juce::String> texts = [] {
        std::vector<juce::String> made;
        for (int i = 0; i < 1000 * kColumns; ++i)
            made.push_back("row " + juce::String(i / kColumns) + " cell " + juce::String(i % kColumns));
        return made;
    }();
    return texts[static_cast<size_t>((row % 1000) * kColumns + column - 1)];
}

void paint_text(juce::Graphics &g, int row, int column, int width, int height)
{
    g.setColour(juce::Colours::black);
    g.drawText(cell_text(row, column), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

// Sections of equal size, all open with headers, every row shown (as the table widget's view answers).
struct Sectioned : HierarchicalTableListBoxModel {
    // The ints in sectionIds are never read: the address of each one serves as its section's
    // handle. The vector must therefore keep its size once a table has seen the handles, since a
    // reallocation would leave them dangling.
    Sectioned(int sections, int rows) : rowsPerSection(rows), sectionIds(static_cast<size_t>(sections)) {}
    int rowsPerSection;
    std::vector<int> sectionIds;

    // Turns a handle back into its section number by pointer distance, which holds only for
    // pointers that getSectionAtIndex gave out; null has no meaning here.
    int index(void *s) const { return static_cast<int>(static_cast<int *>(s) - sectionIds.data()); }
    int getNumSections() override { return static_cast<int>(sectionIds.size()); }
    void *getSectionAtIndex(int i) override { return &sectionIds[static_cast<size_t>(i)]; }
    bool isSectionOpen(void *) override { return true; }
    void sectionSetOpen(void *, bool) override {}
    bool sectionShowsAll(void *) override { return true; }
    bool isSectionHeaderVisible(void *) override { return true; }
    bool sectionHeaderDrawsGradient(void *) override { return false; }
    int getNumRowsForSection(void *) override { return rowsPerSection; }
    juce::String getSectionHeaderName(void *s) override { return "section " + juce::String(index(s)); }
    int getSectionDefaultShowingItemCount(void *) override { return 0; }
    juce::Image getSectionHeaderIcon(void *) override { return {}; }
    juce::Font getSectionHeaderFont(void *) override { return juce::Font(15.0f, juce::Font::bold); }
    void paintSectionCell(juce::Graphics &g, void *s, int row, int column, int width, int height, bool) override
    {
        // The row counts from the start of its section, so it is made overall first: section 3,
        // row 5 draws the text of row 305, the one Bare draws there.
        paint_text(g, index(s) * rowsPerSection + row, column, width, height);
    }
    void paintSectionRowBackground(juce::Graphics &g, void *, int row, int, int, bool) override
    {
        // Stripes by the row within the section. With 100 rows to a section, an even count, row 5
        // of section 3 gets the same colour as Bare's row 305.
        g.fillAll(row % 2 ? juce::Colours::white : juce::Colours::whitesmoke);
    }
    juce::Component *refreshComponentForSectionCell(void *, int, int, bool, juce::Component *existing) override
    {
        // Hands back what it was given, so this model adds no cell components of its own and the
        // texts come from paintSectionCell.
        return existing;
    }
    void sectionCellClicked(void *, int, int, const juce::MouseEvent &) override {}
    void sectionCellDoubleClicked(void *, int, int, const juce::MouseEvent &) override {}
    void backgroundClicked(const juce::MouseEvent &) override {}
    void sortOrderChanged(int, bool) override {}
    juce::String getSectionCellTooltip(void *, int, int) override { return {}; }
    juce::String getBackgroundTooltip() override { return {}; }
    juce::String getSectionDragSourceDescription(void *, const juce::SparseSet<int> &) override { return {}; }
    void mouseEnteredSectionCell(void *, int, int, const juce::MouseEvent &) override {}
    void mouseExitedSectionCell(void *, int, int, const juce::MouseEvent &) override {}
    void mouseMovedInSectionCell(void *, int, int, const juce::MouseEvent &) override {}
    void paintBackground(juce::Graphics &, int, int, int, int) override {}
    void returnKeyPressedInSection(void *, int) override {}
    void deleteKeyPressedInSection(void *, int) override {}
    bool otherKeyPressedInSection(const juce::KeyPress &, void *, int) override { return false; }
    bool keyPressedWhenNothingSelected(const juce::KeyPress &) override { return false; }
    bool ignoreAllKeyPresses() override { return false; }
    juce::Colour getSectionHeaderBackgroundColour(void *, bool) override { return juce::Colours::lightgrey; }
    juce::Colour getSectionHeaderTextColour(void *, bool) override { return juce::Colours::darkgrey; }
    juce::Colour getSectionItemBackgroundColour(void *, int, bool) override { return juce::Colours::white; }
    void getSectionHeaderOutline(bool &, bool &) override {}
    juce::Colour getSectionHeaderOutlineColour(void *, bool) override { return juce::Colours::grey; }
    void selectedRowsChangedInSection(void *, int) override {}
    void allRowsUnselected() override {}
    int getColumnAutoSizeWidthForSection(void *, int) override { return 0; }
};

struct Bare : juce::TableListBoxModel {
    // Has to agree with the row count BM_ToolkitTablePaint1000Rows passes to paint_all, which
    // sizes the table.
    int getNumRows() override { return 1000; }
    void paintRowBackground(juce::Graphics &g, int row, int, int, bool) override
    {
        g.fillAll(row % 2 ? juce::Colours::white : juce::Colours::whitesmoke);
    }
    void paintCell(juce::Graphics &g, int row, int column, int width, int height, bool) override
    {
        paint_text(g, row, column, width, height);
    }
};

void add_columns(juce::TableHeaderComponent &header)
{
    // Starts at 1 because the toolkit's header does not accept 0 as a column id.
    for (int c = 1; c <= kColumns; ++c)
        header.addColumn("column " + juce::String(c), c, 120);
}

// The table as high as all its rows, painted whole into an image at each step.
template <class Table, class Model>
void paint_all(benchmark::State &state, Model &model, int rows)
{
    vorl::bench::views_up();
    Table table("table", &model);
    add_columns(table.getHeader());
    table.setRowHeight(kRowHeight);
    // Read after the columns and row height are set. At full height the toolkit's list has every
    // row in view and skips none: 1,000 rows take 20,000 pixels plus the header.
    const int height = rows * kRowHeight + table.getHeaderHeight();
    table.setBounds(0, 0, kColumns * 120 + 20, height);
    // Makes the table take in the model's rows before the loop, so that this work is not timed.
    table.updateContent();
    juce::Image image(juce::Image::RGB, table.getWidth(), height, false);
    for (auto _ : state) {
        // A new context for each step, so no clip or colour carries over, while the image is
        // allocated once outside the timing.
        juce::Graphics g(image);
        table.paintEntireComponent(g, false);
        // Makes the compiler treat the pixels as read, so the painting counts as used.
        benchmark::ClobberMemory();
    }
}

void BM_SectionedTablePaint1000Rows(benchmark::State &state)
{
    Sectioned model(10, 100);
    // 1,000 item rows plus 10 header rows.
    paint_all<HierarchicalTableListBox>(state, model, 1010);
}
BENCHMARK(BM_SectionedTablePaint1000Rows)->Unit(benchmark::kMillisecond);

void BM_ToolkitTablePaint1000Rows(benchmark::State &state)
{
    Bare model;
    paint_all<juce::TableListBox>(state, model, 1000);
}
BENCHMARK(BM_ToolkitTablePaint1000Rows)->Unit(benchmark::kMillisecond);

constexpr int kLookups = 1000000;

// Random flat rows of 100 sections of 100 rows with their headers.
const std::vector<int> &lookups(int rows)
{
    // Built on the first call only: that call's row count fixes the picks, and later calls get the
    // same list whatever they pass. Callers must therefore agree on the count, here 100 * 101 =
    // 10,100, or a pick could lie past the end of a smaller table.
    static const std::vector<int> made = [rows] {
        // A fixed seed gives each peer and each run the same sequence.
        std::mt19937 random(7);
        // Both ends are included, hence rows - 1; rows must be at least 1.
        std::uniform_int_distribution<int> pick(0, rows - 1);
        std::vector<int> out(kLookups);
        for (int &r : out)
            r = pick(random);
        return out;
    }();
    return made;
}

void BM_SectionedRowLookups(benchmark::State &state)
{
    vorl::bench::views_up();
    Sectioned model(100, 100);
    HierarchicalTableListBox table("table", &model);
    table.updateContent();
    const std::vector<int> &rows = lookups(table.getNumRows());
    for (auto _ : state) {
        long sum = 0;
        for (int r : rows) {
            void *section = nullptr;
            int inSection = 0;
            bool isHeader = false;
            table.rowToSectionAndRow(r, &section, inSection, isHeader);
            // Uses both results of the lookup. Each adds at most 99 + 1, so a step's sum stays
            // within 100,000,000 and fits a 32-bit long.
            sum += inSection + (section != nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SectionedRowLookups)->Unit(benchmark::kMillisecond);

// Every flat row's place (section, row within it; -1 for a header), in flat order.
std::vector<std::pair<void *, int>> flat_places(Sectioned &model)
{
    std::vector<std::pair<void *, int>> flat;
    for (int s = 0; s < model.getNumSections(); ++s) {
        void *section = model.getSectionAtIndex(s);
        // Starting at -1 puts the header ahead of its rows, so each section takes 101 entries:
        // section 2, row 5 lands at 2 * 101 + 1 + 5 = 208.
        for (int r = -1; r < model.getNumRowsForSection(section); ++r)
            flat.emplace_back(section, r);
    }
    return flat;
}

// The peer: one index map of the places, looked up by flat row.
void BM_FlatIndexMapLookups(benchmark::State &state)
{
    vorl::bench::views_up();
    indexmap_initclass();
    Sectioned model(100, 100);
    std::vector<std::pair<void *, int>> flat = flat_places(model);
    indexmap *map = indexmap_new();
    // By reference, since the map is given the address of the vector's own element; a loop copy's
    // address would dangle. The vector must not grow while the map is in use. Appending in flat
    // order makes the position the flat row.
    for (auto &place : flat)
        indexmap_append(map, &place);
    const std::vector<int> &rows = lookups(static_cast<int>(flat.size()));
    for (auto _ : state) {
        long sum = 0;
        for (int r : rows) {
            // The result is used without a null check, which relies on the picks staying below
            // flat.size().
            const auto *place = static_cast<std::pair<void *, int> *>(indexmap_datafromindex(map, r));
            sum += place->second + (place->first != nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Freed while flat, which owns the places, is still alive.
    object_free(map);
}
BENCHMARK(BM_FlatIndexMapLookups)->Unit(benchmark::kMillisecond);

// For reference: the places in a plain array.
void BM_FlatArrayLookups(benchmark::State &state)
{
    Sectioned model(100, 100);
    const std::vector<std::pair<void *, int>> flat = flat_places(model);
    const std::vector<int> &rows = lookups(static_cast<int>(flat.size()));
    for (auto _ : state) {
        long sum = 0;
        for (int r : rows) {
            // Binds by reference, so a lookup is a plain indexed read with no copy of the pair.
            const auto &[section, inSection] = flat[static_cast<size_t>(r)];
            sum += inSection + (section != nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FlatArrayLookups)->Unit(benchmark::kMillisecond);

}  // namespace
