// table_hover_test.cpp: the mouse over the sectioned table list box as the window system delivers it,
// through the peer of a real window on the program's own Xvfb: moving across cells reports the cell
// entered, the moves within it and the cell left, by section and column; header rows report nothing.
#include <gtest/gtest.h>

#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "views/lists/hierarchical_table_listbox.h"
#include "views/support/table_model.h"

namespace vorl::test {
namespace {

class TableHover : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.sections = {{"a", 3}};
        table.getHeader().addColumn("one", 1, 100);
        table.getHeader().addColumn("two", 2, 100);
        table.setBounds(100, 100, 300, 200);
        table.updateContent();
        table.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        table.setVisible(true);
        ASSERT_NE(table.getPeer(), nullptr);
    }
    void TearDown() override { table.removeFromDesktop(); }
    // The mouse at a point of the table, no button held.
    void move(float x, float y)
    {
        send_mouse_through_peer(*table.getPeer(), {x, y}, {}, ++time);
    }

    TableModel model;
    views::HierarchicalTableListBox table{"table", &model};
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F(TableHover, MovingAcrossCellsReportsEnteringMovingAndLeavingEach)
{
    const int header = table.getHeaderHeight();
    auto y_of_row = [&](int row) { return static_cast<float>(header + row * table.getRowHeight() + 5); };
    move(50, y_of_row(0));   // the section's header row
    move(50, y_of_row(1));   // item 0, column one
    move(60, y_of_row(1));
    move(150, y_of_row(1));  // item 0, column two
    move(150, y_of_row(2));  // item 1, column two
    move(150, 5);            // over the column header: no cell
    EXPECT_EQ(model.heard, (std::vector<std::string>{"entered a 0 1", "moved a 0 1", "exited a 0 1", "entered a 0 2",
                                                      "exited a 0 2", "entered a 1 2", "exited a 1 2"}));
}

}  // namespace
}  // namespace vorl::test
