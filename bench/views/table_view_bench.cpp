// table_view_bench.cpp: the table widget's view beside the toolkit's bare table in the same run, 10
// columns at 1280 x 800: painting the visible cells of 100,000 rows and scrolling one page (at most 2
// times the bare table whose model answers the same texts directly); jumping to the middle of
// 1,000,000 rows and painting there (at most 2 times the same); and a refresh of 500 live text cells
// through the dataview's "cellschanged" against the cells read anew and repainted directly (at most
// 1.5 times).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "kernel/base/method_cast.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/jdataview_record.h"
#include "views/dataview/label_cell.h"
#include "views_up.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"

namespace {

// Times a dataview's table against a bare toolkit table holding the same texts, and a refresh by
// message against direct calls on the cells. Shown and BareShown build the two tables at equal
// size, and shared helpers drive both through the same painting, paging and jumping, so the loops
// differ only in the table under test. Texts come from text_of on both sides. Each benchmark on
// the dataview sets g_kind before it makes its Shown, because the client answers with that value
// when asked for a cell's kind.
constexpr int kColumns = 10;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kRowHeight = 18;

// The texts of 1,000 rows, repeated for every thousand.
const std::string &text_of(long row, long column)
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        for (int i = 0; i < 1000 * kColumns; ++i)
            made.push_back("row " + std::to_string(i / kColumns) + " cell " + std::to_string(i % kColumns));
        return made;
    }();
    // Row 1,234, column 5 gives index 2345, "row 234 cell 5". The strings are made once, so a
    // lookup during painting builds none.
    return texts[static_cast<size_t>((row % 1000) * kColumns + column)];
}

struct Client {
    object ob;
};

long g_kind = cellkind_none;

// Takes the single digit after the letter, "c3" giving 3, which limits the table to ten columns.
long column_of(symbol *name) { return name->name[1] - '0'; }

void getcelltext(Client *, symbol *column, void *row, char *text, long size)
{
    // Cuts a text that is too long for the caller's buffer and still ends it with a null.
    std::snprintf(text, static_cast<size_t>(size), "%s", text_of(reinterpret_cast<long>(row), column_of(column)).c_str());
}

void component(Client *, symbol *, void *, long *kind, long *, symbol **) { *kind = g_kind; }

object *new_client()
{
    // Runs once per process; registering the class again for every scene is avoided.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("tablebench.client", nullptr, nullptr, sizeof(Client), nullptr, 0);
        class_addmethod(k, vorl::as_method(getcelltext), "getcelltext", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(component), "component", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return static_cast<object *>(object_alloc(c));
}

// A dataview of that many rows (row ids 1 up), 10 columns, shown by its view at 1280 x 800.
struct Shown {
    // The kind of cell is not a parameter here: g_kind must already hold it. A smaller row height
    // lets more rows be on screen at once.
    explicit Shown(long rows, int rowHeight = kRowHeight)
    {
        vorl::bench::views_up();
        jdataview_initclass();
        client = new_client();
        dv = jdataview_new();
        jdataview_setclient(dv, client);
        jdataview_setheight(dv, rowHeight);
        for (int c = 0; c < kColumns; ++c) {
            const std::string name = "c" + std::to_string(c);
            t_jcolumn *column = jdataview_addcolumn(dv, gensym(name.c_str()), nullptr);
            jcolumn_setwidth(column, kWidth / kColumns);
            jcolumn_setrowcomponentmsg(column, gensym("component"));
        }
        std::vector<void *> ids(static_cast<size_t>(rows));
        for (long i = 0; i < rows; ++i)
            ids[static_cast<size_t>(i)] = reinterpret_cast<void *>(i + 1);
        // All the rows go over in one call, so that filling a table of 1,000,000 does not take a
        // call for each.
        jdataview_addrows(dv, rows, ids.data());
        jdataview_patchervis(dv, nullptr, nullptr);
        view.reset(dynamic_cast<vorl::views::DataViewComponent *>(dv->parts->views.back()));
        view->setBounds(0, 0, kWidth, kHeight);
        view->getListBox()->updateContent();
    }
    ~Shown()
    {
        // The view must go before the dataview it shows, and the dataview before its client; left
        // to the unique_ptr, the view would go last.
        view.reset();
        object_free(dv);
        object_free(client);
    }
    object *client;
    t_jdataview *dv;
    std::unique_ptr<vorl::views::DataViewComponent> view;
};

// The bare table: the same texts answered directly.
struct Bare : juce::TableListBoxModel {
    explicit Bare(int rows) : count(rows) {}
    int count;
    int getNumRows() override { return count; }
    void paintRowBackground(juce::Graphics &g, int row, int, int, bool) override
    {
        g.fillAll(row % 2 ? juce::Colours::white : juce::Colours::whitesmoke);
    }
    void paintCell(juce::Graphics &g, int row, int column, int width, int height, bool) override
    {
        g.setColour(juce::Colours::black);
        // The toolkit counts rows from 0 and this header numbers its columns from 1, while text_of
        // takes row ids from 1 and columns from 0. Row 0, column 1 thus draws "row 1 cell 0", as
        // in the dataview.
        g.drawText(juce::String(text_of(row + 1, column - 1)), 4, 0, width - 4, height,
                   juce::Justification::centredLeft, true);
    }
};

struct BareShown {
    explicit BareShown(int rows) : model(rows)
    {
        vorl::bench::views_up();
        for (int c = 1; c <= kColumns; ++c)
            table.getHeader().addColumn("c" + juce::String(c - 1), c, kWidth / kColumns);
        table.setRowHeight(kRowHeight);
        table.setBounds(0, 0, kWidth, kHeight);
        table.updateContent();
    }
    // Declared before the table, which takes its address: members are made in this order and
    // destroyed in reverse, so the model outlives the table.
    Bare model;
    juce::TableListBox table{"bare", &model};
};

void paint(juce::Component &c, juce::Image &image)
{
    juce::Graphics g(image);
    c.paintEntireComponent(g, false);
    benchmark::ClobberMemory();
}

// Paints what shows, then scrolls one page down (back to the top at the end).
void paint_and_page(benchmark::State &state, juce::Component &shown, juce::Viewport &viewport)
{
    juce::Image image(juce::Image::RGB, kWidth, kHeight, false);
    for (auto _ : state) {
        paint(shown, image);
        int y = viewport.getViewPositionY() + viewport.getViewHeight();
        // Goes back to the top when a full page no longer fits below, so a partly filled last page
        // is never painted.
        if (y + viewport.getViewHeight() > viewport.getViewedComponent()->getHeight())
            y = 0;
        // The scroll is timed here, but what it brings into view is painted in the next round.
        viewport.setViewPosition(0, y);
    }
}

void BM_TableViewPaintAndPage100kRows(benchmark::State &state)
{
    g_kind = cellkind_none;
    Shown shown(100000);
    paint_and_page(state, *shown.view, *shown.view->getListBox()->getViewport());
}
BENCHMARK(BM_TableViewPaintAndPage100kRows)->Unit(benchmark::kMillisecond);

void BM_BareTablePaintAndPage100kRows(benchmark::State &state)
{
    BareShown bare(100000);
    paint_and_page(state, bare.table, *bare.table.getViewport());
}
BENCHMARK(BM_BareTablePaintAndPage100kRows)->Unit(benchmark::kMillisecond);

// Jumps to the middle and back to the top, painting at each.
void jump_middle(benchmark::State &state, juce::Component &shown, juce::ListBox &box, int rows)
{
    juce::Image image(juce::Image::RGB, kWidth, kHeight, false);
    for (auto _ : state) {
        box.scrollToEnsureRowIsOnscreen(rows / 2);
        paint(shown, image);
        // Without the return to the top, the next jump would find its row already on screen and
        // move nothing. One round therefore times two jumps and two paints.
        box.scrollToEnsureRowIsOnscreen(0);
        paint(shown, image);
    }
}

void BM_TableViewJumpToMiddleOf1MRows(benchmark::State &state)
{
    g_kind = cellkind_none;
    Shown shown(1000000);
    jump_middle(state, *shown.view, *shown.view->getListBox(), 1000000);
}
BENCHMARK(BM_TableViewJumpToMiddleOf1MRows)->Unit(benchmark::kMillisecond);

void BM_BareTableJumpToMiddleOf1MRows(benchmark::State &state)
{
    BareShown bare(1000000);
    // The bare table is itself a list box, so it serves both as the component to paint and as the
    // box to scroll.
    jump_middle(state, bare.table, bare.table, 1000000);
}
BENCHMARK(BM_BareTableJumpToMiddleOf1MRows)->Unit(benchmark::kMillisecond);

// 50 rows of 10 text cells, all on screen: 500 live components.
constexpr int kLiveRowHeight = 15;

void BM_TableViewRefresh500Cells(benchmark::State &state)
{
    g_kind = cellkind_text;
    // 50 rows of 15 pixels take 750 of the 800, leaving room for the header; at the usual 18 they
    // would need 900 and some cells would be off screen.
    Shown shown(50, kLiveRowHeight);
    juce::Image image(juce::Image::RGB, kWidth, kHeight, false);
    for (auto _ : state) {
        // One message to the dataview stands for the whole refresh; the paint after it matches the
        // one in the direct benchmark, so the two differ only in how the cells are told.
        jdataview_notifycomponents(shown.dv, gensym("cellschanged"), nullptr);
        paint(*shown.view, image);
    }
}
BENCHMARK(BM_TableViewRefresh500Cells)->Unit(benchmark::kMillisecond);

void BM_Cells500ReadAndRepaintedDirectly(benchmark::State &state)
{
    g_kind = cellkind_text;
    Shown shown(50, kLiveRowHeight);
    std::vector<vorl::views::DataTableComponent *> cells;
    vorl::views::HierarchicalTableListBox &box = *shown.view->getListBox();
    // Collected before timing, so the loop below pays for reading and repainting the cells but not
    // for finding them.
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (auto *cell = dynamic_cast<vorl::views::DataTableComponent *>(box.getCellComponent(
                    static_cast<int>(jcolumn_getid(jdataview_getnthcolumn(shown.dv, c))), r)))
                cells.push_back(cell);
    // A missing cell would make the direct side look faster than it is, so the run is given up
    // instead.
    if (cells.size() != 500)
        state.SkipWithError("not 500 live cells");
    juce::Image image(juce::Image::RGB, kWidth, kHeight, false);
    for (auto _ : state) {
        for (vorl::views::DataTableComponent *cell : cells) {
            cell->setState();
            cell->repaint();
        }
        paint(*shown.view, image);
    }
}
BENCHMARK(BM_Cells500ReadAndRepaintedDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
