// table_cells_bench.cpp: the table's colour and menu cells beside the toolkit doing the same work in
// the same run: 1,000 live colour cells (100 rows of 10) each reading its value again and repainted,
// against 1,000 plain components given the same colours and repainted (at most 2 times); and opening a
// menu cell's client menu of 200 items against showing the same toolkit popup menu directly (at most
// 1.5 times). Each menu is dismissed as soon as it is up.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "kernel/base/method_cast.h"
#include "views/dataview/color_cell.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/jdataview_record.h"
#include "views/dataview/menu_cell.h"
#include "views_up.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"

namespace {

// Times colour cells and menu cells of a dataview against plain toolkit components and menus of
// the same size. Shown builds the chain: a client whose registered methods answer with values,
// menus and cell kinds, a dataview asking that client, and a view tall enough for its rows. This
// setup stays outside the timed loops, which only read, repaint or open menus. The client's
// methods answer by the shared g_kind, so two scenes of different kinds cannot be alive together.
// Both sides of a comparison take their data from colour_of or menu_texts.
constexpr int kColumns = 10;
constexpr int kRows = 100;
constexpr int kRowHeight = 18;
constexpr int kWidth = 1280;
constexpr int kHeight = kRows * kRowHeight;
constexpr int kMenuItems = 200;

struct Client {
    object ob;
};

long g_kind = cellkind_none;

// The colour of a cell: a different one for each of the 1,000.
juce::Colour colour_of(long row, long column)
{
    // Row ids run from 1 to 100, so the sums run from 10 to 1009 and the remainder gives each hue
    // step once: row 1, column 0 gives 0.010 and row 100, column 9 wraps to 0.009.
    return juce::Colour::fromHSV(static_cast<float>((row * kColumns + column) % 1000) / 1000.0f, 0.6f, 0.8f, 1.0f);
}

// Reads one digit, "c7" giving 7, so the names hold for at most ten columns.
long column_of(symbol *name) { return name->name[1] - '0'; }

const std::vector<std::string> &menu_texts()
{
    // Built once and never changed, so references and addresses into it stay valid; the toolkit's
    // menu benchmark works out item numbers from those addresses.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kMenuItems; ++i)
            made.push_back("item " + std::to_string(i));
        return made;
    }();
    return texts;
}

void getcellvalue(Client *, symbol *column, void *row, long *count, atom *values)
{
    // A menu cell has a single value, the symbol of its current text; a colour cell has four
    // floats in the order red, green, blue, alpha.
    if (g_kind == cellkind_menu) {
        atom_setsym(values, gensym(menu_texts()[0].c_str()));
        *count = 1;
        return;
    }
    // The row pointer is no address but the row id that Shown cast into it.
    const juce::Colour c = colour_of(reinterpret_cast<long>(row), column_of(column));
    const float parts[4] = {c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha()};
    for (int i = 0; i < 4; ++i)
        atom_setfloat(values + i, parts[i]);
    *count = 4;
}

void getcellmenu(Client *, symbol *, void *, long *count, atom **items, char **, long *current)
{
    // Static because the caller receives only a pointer to the atoms, which must outlive this
    // call.
    static atom held[kMenuItems];
    for (int i = 0; i < kMenuItems; ++i)
        atom_setsym(held + i, gensym(menu_texts()[static_cast<size_t>(i)].c_str()));
    *count = kMenuItems;
    *items = held;
    *current = -1;
}

void component(Client *, symbol *, void *, long *kind, long *, symbol **) { *kind = g_kind; }

object *new_client()
{
    // The class is registered on the first call only; later scenes just allocate another client
    // from it.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("tablecellsbench.client", nullptr, nullptr, sizeof(Client), nullptr, 0);
        class_addmethod(k, vorl::as_method(getcellvalue), "getcellvalue", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(getcellmenu), "getcellmenu", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(component), "component", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return static_cast<object *>(object_alloc(c));
}

// A dataview of that many rows of 10 cell components of the kind, shown by its view.
struct Shown {
    Shown(long kind, int rows)
    {
        vorl::bench::views_up();
        jdataview_initclass();
        // Set before the columns and the view exist, since the client answers from it as soon as
        // it is asked for a cell's kind.
        g_kind = kind;
        client = new_client();
        dv = jdataview_new();
        jdataview_setclient(dv, client);
        jdataview_setheight(dv, kRowHeight);
        for (int c = 0; c < kColumns; ++c) {
            const std::string name = "c" + std::to_string(c);
            t_jcolumn *column = jdataview_addcolumn(dv, gensym(name.c_str()), nullptr);
            jcolumn_setwidth(column, kWidth / kColumns);
            jcolumn_setrowcomponentmsg(column, gensym("component"));
        }
        // Ids start at 1 so that no row is identified by a null pointer.
        for (long i = 0; i < rows; ++i)
            jdataview_addrow(dv, reinterpret_cast<void *>(i + 1));
        jdataview_patchervis(dv, nullptr, nullptr);
        // The view just made by jdataview_patchervis is the last in the list; from here this
        // struct owns it.
        view.reset(dynamic_cast<vorl::views::DataViewComponent *>(dv->parts->views.back()));
        view->setBounds(0, 0, kWidth, kHeight + 40);
        view->getListBox()->updateContent();
    }
    ~Shown()
    {
        // Reset by hand because members are destroyed only after this body, when the dataview and
        // client under the view would already be gone.
        view.reset();
        object_free(dv);
        object_free(client);
    }
    template <class Cell>
    std::vector<Cell *> cells()
    {
        std::vector<Cell *> found;
        vorl::views::HierarchicalTableListBox &box = *view->getListBox();
        for (int r = 0; r < box.getNumRows(); ++r)
            for (int c = 0; c < kColumns; ++c)
                if (auto *cell = dynamic_cast<Cell *>(
                        box.getCellComponent(static_cast<int>(jcolumn_getid(jdataview_getnthcolumn(dv, c))), r)))
                    found.push_back(cell);
        return found;
    }
    object *client;
    t_jdataview *dv;
    std::unique_ptr<vorl::views::DataViewComponent> view;
};

void paint(juce::Component &c, juce::Image &image)
{
    juce::Graphics g(image);
    c.paintEntireComponent(g, false);
    // Keeps the compiler from treating the pixel writes as unused.
    benchmark::ClobberMemory();
}

void BM_ColourCells1000ReadAndRepainted(benchmark::State &state)
{
    Shown shown(cellkind_color, kRows);
    const std::vector<vorl::views::ColorCustomComponent *> cells = shown.cells<vorl::views::ColorCustomComponent>();
    // After this error the timed loop does not run, so a scene with too few cells yields no
    // flattering time.
    if (cells.size() != 1000)
        state.SkipWithError("not 1,000 live colour cells");
    juce::Image image(juce::Image::RGB, kWidth, kHeight + 40, false);
    for (auto _ : state) {
        for (vorl::views::ColorCustomComponent *cell : cells) {
            cell->setState();
            cell->repaint();
        }
        paint(*shown.view, image);
    }
}
BENCHMARK(BM_ColourCells1000ReadAndRepainted)->Unit(benchmark::kMillisecond);

// A component filling the colour it was given.
struct Swatch final : juce::Component {
    void paint(juce::Graphics &g) override { g.fillAll(colour); }
    juce::Colour colour;
};

void BM_Components1000FilledWithTheSameColours(benchmark::State &state)
{
    vorl::bench::views_up();
    juce::Component parent;
    parent.setBounds(0, 0, kWidth, kHeight + 40);
    std::vector<std::unique_ptr<Swatch>> swatches;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto &s = swatches.emplace_back(std::make_unique<Swatch>());
            // Lies where the table's rows do: the last row starts at 40 + 99 * 18 = 1822 and ends
            // at 1840, the parent's height.
            s->setBounds(c * kWidth / kColumns, 40 + r * kRowHeight, kWidth / kColumns, kRowHeight);
            parent.addAndMakeVisible(*s);
        }
    juce::Image image(juce::Image::RGB, kWidth, kHeight + 40, false);
    for (auto _ : state) {
        for (size_t i = 0; i < swatches.size(); ++i) {
            // Swatches are stored row by row, so number 57 takes row id 6 and column 7, the colour
            // of the matching table cell.
            swatches[i]->colour = colour_of(static_cast<long>(i) / kColumns + 1, static_cast<long>(i) % kColumns);
            swatches[i]->repaint();
        }
        paint(parent, image);
    }
}
BENCHMARK(BM_Components1000FilledWithTheSameColours)->Unit(benchmark::kMillisecond);

// With a menu cell of one row on the desktop, opens a menu again and again (open is given the cell); each
// is dismissed as soon as the message loop runs inside it.
template <class Open>
void open_and_dismiss(benchmark::State &state, Open open)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    Shown shown(cellkind_menu, 1);
    shown.view->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    shown.view->setVisible(true);
    const std::vector<vorl::views::MenuCustomComponent *> cells = shown.cells<vorl::views::MenuCustomComponent>();
    if (cells.empty()) {
        state.SkipWithError("no menu cell");
        return;
    }
    for (auto _ : state) {
        // Posted before the menu opens, because open returns only once the menu is gone; the
        // message waits until the menu's own loop runs it.
        juce::MessageManager::callAsync([] { juce::PopupMenu::dismissAllActiveMenus(); });
        open(*cells.front());
    }
}

void BM_MenuCellOpens200ItemMenu(benchmark::State &state)
{
    open_and_dismiss(state, [](vorl::views::MenuCustomComponent &cell) { cell.popupMenu(); });
}
BENCHMARK(BM_MenuCellOpens200ItemMenu)->Unit(benchmark::kMillisecond);

void BM_ToolkitShows200ItemMenu(benchmark::State &state)
{
    open_and_dismiss(state, [](vorl::views::MenuCustomComponent &cell) {
        juce::PopupMenu menu;
        for (const std::string &text : menu_texts())
            menu.addItem(static_cast<int>(&text - menu_texts().data()) + 1, juce::String(text));
        const juce::Rectangle<int> screen = cell.getScreenBounds();
        // A target of one pixel at the cell's lower left corner, so the menu drops from beneath
        // the cell.
        menu.showMenu(juce::PopupMenu::Options().withTargetScreenArea({screen.getX(), screen.getBottom(), 1, 1}));
    });
}
BENCHMARK(BM_ToolkitShows200ItemMenu)->Unit(benchmark::kMillisecond);

}  // namespace
