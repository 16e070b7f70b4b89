// table_fixture.h: a dataview shown by its real view component on the program's own display, with a
// client that answers cell texts, values, components, units and menus from tables the test fills and
// records what it is told ("value c 1 250 ms", "begin c 1", "selected c 2", ...).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "views/dataview/dataview_component.h"
#include "views/dataview/label_cell.h"
#include "vorl/dataview.h"

namespace vorl::test {

struct TableClient {
    object ob;
};

// A patcher view standing in for the real one: it answers its "patcher" (none unless a test gives one).
struct TablePatcherView {
    object ob;
    object *patcher;
};

struct TableTables {
    std::map<std::pair<std::string, long>, std::string> texts;   // (column, row) to text
    std::map<std::pair<std::string, long>, std::string> values;  // (column, row) to value as text
    std::map<std::pair<std::string, long>, std::pair<long, long>> kinds;  // (column, row) to (kind, flags)
    std::vector<std::string> units;   // the unit menu
    std::vector<std::string> menu;    // the value menu
    long menuCurrent = -1;
    std::string filter;               // characters the editor refuses
    std::vector<std::string> heard;
};

TableTables &tables();
// What the client heard, but the focus reaching the table and leaving it (which depends on what held it).
std::vector<std::string> heard_but_focus();
// Runs the message loop for ms, with step run once on the first modal component that opens (a menu's
// window); false when none opened. A menu still open at the end is dismissed.
bool run_with_menu(int ms, const std::function<void(juce::Component &)> &step);
// Runs action, which opens a menu, and chooses the item that many steps down (then the return key);
// false when no menu opened.
bool choose_from_menu(int stepsDown, const std::function<void()> &action);
// The window system's pointer out of the way, in the screen's far corner where no test puts a window:
// each test starts with it there, so that no late event of the pointer's from an earlier test reaches
// a view that a test tells of the pointer itself.
void park_pointer();
// A press of the main mouse at (x, y) of the component.
juce::MouseEvent event_at(juce::Component &on, float x, float y);
inline void *row(long n) { return reinterpret_cast<void *>(n); }

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The client answers one more message, for tests that need more of it than the shared tables.
    void answer(method fn, const char *selector);
    // A column with the client's value message, a row component message and the label given.
    t_jcolumn *column(const char *name, long width = 100);
    // The view made for the patcher view of that number (0 or 1), sized and, with a window, on the desktop.
    views::DataViewComponent &show(size_t n = 0, bool window = false, int width = 300, int height = 200);
    t_jdv_section *first() { return jdataview_getnthsection(dv, 0); }
    // The cell component of (row, column), after the list box made its components.
    juce::Component *cell(long rowIndex, t_jcolumn *c, size_t n = 0);
    views::LabelCustomComponent *textCell(long rowIndex, t_jcolumn *c, size_t n = 0)
    {
        return dynamic_cast<views::LabelCustomComponent *>(cell(rowIndex, c, n));
    }
    // The pointer moved to a point of the view, through the window holding it (and the window system's
    // pointer too, which a number drag reads, with warp), with those buttons held.
    void peerMouse(juce::Point<float> at, juce::ModifierKeys mods, bool warp = true, size_t n = 0);
    // The toolkit's own idea of the pointer told the parked place, through the window of a view shown:
    // a pointer only the view was told of stays where it was for the toolkit, and a later test's menu
    // opening there would find an item under it.
    void parkToolkitPointer();

    object *client = nullptr;
    object *patcherviews[2] = {};
    t_jdataview *dv = nullptr;
    std::unique_ptr<views::DataViewComponent> shown[2];
    juce::int64 time = juce::Time::currentTimeMillis();
};

}  // namespace vorl::test
