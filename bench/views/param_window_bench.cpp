// param_window_bench.cpp: the parameters window's table beside the toolkit's bare table in the same run,
// both at 1280 x 800 with the same 12 visible columns and texts: 10,000 parameters filled and first
// painted (at most 2 times the bare table given its rows and repainted), then painted and scrolled a
// page at a time (at most 2 times); and a search over the 10,000 rows by name, filled and painted,
// against filtering the same names in a juce::StringArray and refilling the bare table (at most 2 times).
// Floors beside them: what every fill must do (the enabling rule of 18 cells for each of the 10,000
// rows), what every page must do (each shown cell's text read through the parameter's attributes), and
// the table widget paging the same rows with the same kinds of cell component (text fields, menus and
// check boxes, as the columns are made) for a client that answers the texts from memory. Every table is
// shown in a window of its own, as the parameters window's is.
#include <cstdio>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "../parameters/hub_bench_patcher.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/jdataview_record.h"
#include "views/parameters/param_hub_window.h"
#include "views/parameters/param_hub_windata_columns.h"
#include "views_up.h"
#include "vorl/class.h"
#include "vorl/message.h"

namespace {

constexpr int kParamRows = 10000;
constexpr int kParamWidth = 1280;
constexpr int kParamHeight = 800;
constexpr int kParamRowHeight = 18;

namespace vp = vorl::views::parameters;

// The patcher of 10,000 parameters with its parameters window shown, its table's view at
// 1280 x 800; made once for the whole run.
struct ParamShownWindow {
    ParamShownWindow() : params(kParamRows)
    {
        vorl::bench::views_up();
        param_hub_window_initclass();
        vorlclass *hub_class = class_findbyname(_common_symbols->s_nobox, gensym("param_hub"));
        if (hub_class && !class_getmethod_object(hub_class, gensym("show_window")))
            param_hub_register_window(hub_class);
        if (!params.ready())
            return;
        object_method(&params.hub->ob, gensym("show_window"));
        window = reinterpret_cast<t_param_hub_window *>(params.hub->window);
        if (!window || !window->table)
            return;
        t_jdataview *dv = window->table->head.dv;
        for (vorl::views::DataViewView *v : dv->parts->views)
            if (auto *c = dynamic_cast<vorl::views::DataViewComponent *>(v))
                view = c;
        if (view)
            view->setBounds(0, 0, kParamWidth, kParamHeight);
    }
    bool ready() const { return view != nullptr; }
    std::vector<_param_object *> records() const { return *params.hub->current->params; }

    vorl::bench::parameters::HubPatcher params;
    t_param_hub_window *window = nullptr;
    vorl::views::DataViewComponent *view = nullptr;
};

ParamShownWindow &param_shown()
{
    static ParamShownWindow *made = new ParamShownWindow();
    return *made;
}

// The visible columns as the window shows them, and each row's texts as the table gives them.
struct ParamTexts {
    std::vector<std::pair<std::string, int>> columns;
    std::vector<std::vector<juce::String>> rows;
    juce::StringArray names;
};

const ParamTexts &param_texts()
{
    static const ParamTexts made = [] {
        ParamTexts t;
        ParamShownWindow &w = param_shown();
        if (!w.ready())
            return t;
        t_jdataview *dv = w.window->table->head.dv;
        for (const vp::windata_column &c : vp::windata_columns())
            if (t_jcolumn *column = jdataview_getnamedcolumn(dv, gensym(c.name)); column && jcolumn_getvisible(column))
                t.columns.emplace_back(c.name, jcolumn_getwidth(column));
        for (_param_object *r : w.records()) {
            std::vector<juce::String> row;
            for (const auto &[name, width] : t.columns) {
                char text[256];
                jdataview_getcelltext(dv, gensym(name.c_str()), r, text, sizeof text);
                row.emplace_back(juce::String::fromUTF8(text));
            }
            t.rows.push_back(std::move(row));
            t.names.add(juce::String::fromUTF8(r->parameter_longname->name));
        }
        return t;
    }();
    return made;
}

// A table of the comparison shown in a window of its own, as the parameters window's table is: a
// component in a shown window pays what a hidden one does not (each move or removal of a shown
// component asks the display whether its window is minimised).
void param_show_in_window(juce::Component &table)
{
    table.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    table.setVisible(true);
}

// The bare table: the same texts answered from memory, for the rows it is given.
struct ParamBare : juce::TableListBoxModel {
    std::vector<int> shown_rows;
    int getNumRows() override { return static_cast<int>(shown_rows.size()); }
    void paintRowBackground(juce::Graphics &g, int row, int, int, bool) override
    {
        g.fillAll(row % 2 ? juce::Colours::white : juce::Colours::whitesmoke);
    }
    void paintCell(juce::Graphics &g, int row, int column, int width, int height, bool) override
    {
        if (row < 0 || row >= getNumRows())
            return;
        g.setColour(juce::Colours::black);
        g.drawText(param_texts().rows[static_cast<size_t>(shown_rows[static_cast<size_t>(row)])][static_cast<size_t>(column - 1)],
                   4, 0, width - 4, height, juce::Justification::centredLeft, true);
    }
};

struct ParamBareShown {
    ParamBareShown()
    {
        vorl::bench::views_up();
        int id = 1;
        for (const auto &[name, width] : param_texts().columns)
            table.getHeader().addColumn(name, id++, width);
        table.setRowHeight(kParamRowHeight);
        table.setBounds(0, 0, kParamWidth, kParamHeight);
        param_show_in_window(table);
    }
    void fill(std::vector<int> rows)
    {
        model.shown_rows = std::move(rows);
        table.updateContent();
    }
    ParamBare model;
    juce::TableListBox table{"bare", &model};
};

std::vector<int> param_all_rows()
{
    std::vector<int> rows(static_cast<size_t>(kParamRows));
    for (int i = 0; i < kParamRows; ++i)
        rows[static_cast<size_t>(i)] = i;
    return rows;
}

void param_paint(juce::Component &c, juce::Image &image)
{
    juce::Graphics g(image);
    c.paintEntireComponent(g, false);
    benchmark::ClobberMemory();
}

bool param_ready_or_skip(benchmark::State &state)
{
    if (param_shown().ready() && !param_texts().rows.empty())
        return true;
    state.SkipWithError("the parameters window could not be made");
    return false;
}

void BM_ParamWindowFillAndFirstPaint10k(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    ParamShownWindow &w = param_shown();
    const std::vector<_param_object *> records = w.records();
    juce::Image image(juce::Image::RGB, kParamWidth, kParamHeight, false);
    for (auto _ : state) {
        param_hub_window_addsomerows(w.window, static_cast<long>(records.size()), records.data());
        w.view->getListBox()->updateContent();
        param_paint(*w.view, image);
    }
}
BENCHMARK(BM_ParamWindowFillAndFirstPaint10k)->Unit(benchmark::kMillisecond);

void BM_BareTableFillAndFirstPaint10k(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    ParamBareShown bare;
    juce::Image image(juce::Image::RGB, kParamWidth, kParamHeight, false);
    for (auto _ : state) {
        bare.fill(param_all_rows());
        param_paint(bare.table, image);
    }
}
BENCHMARK(BM_BareTableFillAndFirstPaint10k)->Unit(benchmark::kMillisecond);

// Paints what shows, then scrolls one page down (back to the top at the end).
void param_paint_and_page(benchmark::State &state, juce::Component &c, juce::Viewport &viewport)
{
    juce::Image image(juce::Image::RGB, kParamWidth, kParamHeight, false);
    for (auto _ : state) {
        param_paint(c, image);
        int y = viewport.getViewPositionY() + viewport.getViewHeight();
        if (y + viewport.getViewHeight() > viewport.getViewedComponent()->getHeight())
            y = 0;
        viewport.setViewPosition(0, y);
    }
}

void BM_ParamWindowPaintAndPage10k(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    ParamShownWindow &w = param_shown();
    const std::vector<_param_object *> records = w.records();
    param_hub_window_addsomerows(w.window, static_cast<long>(records.size()), records.data());
    w.view->getListBox()->updateContent();
    param_paint_and_page(state, *w.view, *w.view->getListBox()->getViewport());
}
BENCHMARK(BM_ParamWindowPaintAndPage10k)->Unit(benchmark::kMillisecond);

void BM_BareTablePaintAndPage10k(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    ParamBareShown bare;
    bare.fill(param_all_rows());
    param_paint_and_page(state, bare.table, *bare.table.getViewport());
}
BENCHMARK(BM_BareTablePaintAndPage10k)->Unit(benchmark::kMillisecond);

// A search naming p1, p10 ... p1999 (1,111 rows), filled and painted, then the empty search again.
void BM_ParamWindowSearch10k(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    ParamShownWindow &w = param_shown();
    juce::Image image(juce::Image::RGB, kParamWidth, kParamHeight, false);
    atom some, all;
    atom_setsym(&some, gensym("p1"));
    atom_setsym(&all, gensym(""));
    for (auto _ : state) {
        for (atom *text : {&some, &all}) {
            object_method_typed(&w.window->ob, gensym("performsearch"), 1, text, nullptr);
            w.view->getListBox()->updateContent();
            param_paint(*w.view, image);
        }
    }
}
BENCHMARK(BM_ParamWindowSearch10k)->Unit(benchmark::kMillisecond);

void BM_BareTableSearch10k(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    ParamBareShown bare;
    juce::Image image(juce::Image::RGB, kParamWidth, kParamHeight, false);
    const juce::StringArray &names = param_texts().names;
    for (auto _ : state) {
        for (const juce::String text : {juce::String("p1"), juce::String()}) {
            std::vector<int> kept;
            for (int i = 0; i < names.size(); ++i)
                if (text.isEmpty() || names[i].contains(text))
                    kept.push_back(i);
            bare.fill(std::move(kept));
            param_paint(bare.table, image);
        }
    }
}
BENCHMARK(BM_BareTableSearch10k)->Unit(benchmark::kMillisecond);

// The floor of a fill: the enabling rule asked for the 18 cells of every row.
void BM_ParamEnableRuleFloor10k(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    const std::vector<_param_object *> records = param_shown().records();
    for (auto _ : state) {
        long enabled = 0;
        for (_param_object *r : records)
            for (symbol *name : vp::windata_enabled_columns())
                enabled += param_object_display_enabled(r, name);
        benchmark::DoNotOptimize(enabled);
    }
}
BENCHMARK(BM_ParamEnableRuleFloor10k)->Unit(benchmark::kMillisecond);

// The floor of a page: the texts of the shown cells (44 rows of the 12 columns) read from the records.
void BM_ParamCellTextFloorPage(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    ParamShownWindow &w = param_shown();
    const std::vector<_param_object *> records = w.records();
    const auto &columns = param_texts().columns;
    size_t first = 0;
    for (auto _ : state) {
        char text[256];
        for (size_t row = first; row < first + kParamHeight / kParamRowHeight; ++row)
            for (const auto &column : columns)
                vp::windata_celltext(w.window->table, gensym(column.first.c_str()), records[row % records.size()], text,
                                     sizeof text);
        first = (first + kParamHeight / kParamRowHeight) % records.size();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ParamCellTextFloorPage)->Unit(benchmark::kMillisecond);

// The widget's client of the floor: the texts from memory, each column's cell kind as the table's.
struct ParamFloorClient {
    object ob;
};

long param_floor_column(symbol *name)
{
    const auto &columns = param_texts().columns;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].first == name->name)
            return static_cast<long>(i);
    return -1;
}

void param_floor_text(ParamFloorClient *, symbol *column, void *row, char *text, long size)
{
    const long c = param_floor_column(column);
    const long r = reinterpret_cast<long>(row) - 1;
    if (c >= 0 && r >= 0 && r < static_cast<long>(param_texts().rows.size()))
        std::snprintf(text, static_cast<size_t>(size), "%s",
                      param_texts().rows[static_cast<size_t>(r)][static_cast<size_t>(c)].toRawUTF8());
}

void param_floor_component(ParamFloorClient *, symbol *column, void *, long *kind, long *options)
{
    const vp::windata_column *spec = vp::windata_column_named(column);
    *kind = spec ? spec->kind : cellkind_none;
    if (options)
        *options = spec && spec->brief == std::string_view("tool") ? menuflag_index | menuflag_paint | 8 : 0;
}

void BM_DataviewSameComponentsFloorPaintAndPage10k(benchmark::State &state)
{
    if (!param_ready_or_skip(state))
        return;
    static vorlclass *const c = [] {
        vorlclass *k = class_new("paramfloor.client", nullptr, nullptr, sizeof(ParamFloorClient), nullptr, 0);
        class_addmethod(k, vorl::as_method(param_floor_text), "getcelltext", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(param_floor_component), "component", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    object *client = static_cast<object *>(object_alloc(c));
    t_jdataview *dv = jdataview_new();
    jdataview_setclient(dv, client);
    jdataview_setheight(dv, kParamRowHeight);
    for (const auto &[name, width] : param_texts().columns) {
        t_jcolumn *column = jdataview_addcolumn(dv, gensym(name.c_str()), nullptr);
        jcolumn_setwidth(column, width);
        jcolumn_setrowcomponentmsg(column, gensym("component"));
    }
    std::vector<void *> ids(static_cast<size_t>(kParamRows));
    for (long i = 0; i < kParamRows; ++i)
        ids[static_cast<size_t>(i)] = reinterpret_cast<void *>(i + 1);
    jdataview_addrows(dv, kParamRows, ids.data());
    jdataview_patchervis(dv, nullptr, nullptr);
    std::unique_ptr<vorl::views::DataViewComponent> view(
        dynamic_cast<vorl::views::DataViewComponent *>(dv->parts->views.back()));
    view->setBounds(0, 0, kParamWidth, kParamHeight);
    param_show_in_window(*view);
    view->getListBox()->updateContent();
    param_paint_and_page(state, *view, *view->getListBox()->getViewport());
    view.reset();
    object_free(dv);
    object_free(client);
}
BENCHMARK(BM_DataviewSameComponentsFloorPaintAndPage10k)->Unit(benchmark::kMillisecond);

}  // namespace
