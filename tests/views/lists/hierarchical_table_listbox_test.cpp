// hierarchical_table_listbox_test.cpp: the sectioned table list box: the row mapping with closed
// sections, header rows as one component across the table, show-more texts, keys by section and with
// nothing selected, cells by section and the auto-size width over all sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/lists/hierarchical_table_listbox.h"
#include "views/support/table_model.h"

namespace vorl::views {
namespace {

using test::TableModel;
using test::TableSection;

class HierarchicalTable : public ::testing::Test {
protected:
    // Call this once per test: it adds the columns with ids 1 and 2 each time, and a header's
    // column ids must be unique.
    void show(std::vector<TableSection> sections)
    {
        model.sections = std::move(sections);
        table.getHeader().addColumn("one", 1, 80);
        table.getHeader().addColumn("two", 2, 80);
        table.setBounds(0, 0, 400, 300);
        table.updateContent();
    }
    // The table keeps the address of the model, so the model is declared first and destroyed last.
    TableModel model;
    HierarchicalTableListBox table{"table", &model};
};

TEST_F(HierarchicalTable, OpenSectionsShowAllTheirRowsAndClosedOnesOnlyTheirHeader)
{
    show({{"a", 30}, {"b", 2, false}});
    // With no limit given, the 30 rows of a are shown in full under its header, and closed b adds
    // one row.
    EXPECT_EQ(table.getNumRows(), 31 + 1);
    int flat = 0;
    // The header of a is flat row 0, so item 5 is at flat row 6.
    table.sectionAndRowToRow(&model.sections[0], 5, flat);
    EXPECT_EQ(flat, 6);
    table.sectionAndRowToRow(&model.sections[1], -1, flat);
    EXPECT_EQ(flat, -1) << "a closed section's rows and header have no place";
    // Selecting inside a closed section does nothing, as its rows have no flat row to select.
    table.selectRowInSection(&model.sections[1], 0, true, true);
    EXPECT_EQ(table.getNumSelectedRows(), 0);
    EXPECT_FALSE(table.isRowSelectedInSection(&model.sections[1], 0));
    table.selectRowInSection(&model.sections[0], 2, true, true);
    EXPECT_TRUE(table.isRowSelectedInSection(&model.sections[0], 2));
    juce::SparseSet<int> rows;
    void *section = nullptr;
    // The rows come back relative to their section: the selected item is flat row 3 and is
    // returned as 2.
    table.getSelectedRowsAndSection(rows, &section);
    EXPECT_EQ(section, &model.sections[0]);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], 2);
}

TEST_F(HierarchicalTable, AHeaderRowIsOneComponentAsWideAsTheTableWithoutShowMoreText)
{
    show({{"a", 3}, {"b", 2}});
    auto *header = dynamic_cast<HTLBSectionHeaderComponent *>(table.getCellComponent(1, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getWidth(), table.getWidth());
    EXPECT_EQ(header->section, &model.sections[0]);
    // Takes a column id and a flat row. A cell with no component gives false too, since
    // dynamic_cast of null is null.
    auto header_in = [&](int column, int row) {
        return dynamic_cast<HTLBSectionHeaderComponent *>(table.getCellComponent(column, row)) != nullptr;
    };
    EXPECT_FALSE(header_in(2, 0)) << "only the first visible column holds it";
    EXPECT_FALSE(header_in(1, 1)) << "an item row has none";
    // With a closed, its header stays at flat row 0 and b's header moves up to row 1, which held
    // an item before.
    model.sections[0].open = false;
    table.updateContent();
    EXPECT_TRUE(header_in(1, 1)) << "the row now shows the second section's header";
    // The update may have made the row's components again: the header is fetched afresh.
    header = dynamic_cast<HTLBSectionHeaderComponent *>(table.getCellComponent(1, 0));
    ASSERT_NE(header, nullptr);
    juce::Image image(juce::Image::ARGB, 400, 20, true);
    juce::Graphics g(image);
    header->paint(g);
    EXPECT_EQ(header->showMoreX, 0) << "showing all rows: no show-more text";
}

TEST_F(HierarchicalTable, TheShowMoreTextCountsTheRowsLeftThenTheFirstOnes)
{
    // The last value limits the rows shown: 20 of 25 plus the header make 21 rows, and the 5 left
    // over appear in the text.
    show({{"a", 25, true, 20}});
    EXPECT_EQ(table.getNumRows(), 21);
    EXPECT_EQ(model.getSectionHeaderShowMoreText(&model.sections[0]), "Show 5 More");
    auto *header = dynamic_cast<HTLBSectionHeaderComponent *>(table.getCellComponent(1, 0));
    ASSERT_NE(header, nullptr);
    juce::Image image(juce::Image::ARGB, 400, 20, true);
    juce::Graphics g(image);
    // The header is painted before showMoreX is read and before the click, which at x 390 is meant
    // to land on the text at the right.
    header->paint(g);
    EXPECT_GT(header->showMoreX, 200);
    header->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {390.0f, 5.0f}, {},
                                       juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, header, header,
                                       juce::Time(), {390.0f, 5.0f}, juce::Time(), 1, false));
    // The click lifts the limit, so all 25 items and the header are counted.
    EXPECT_EQ(table.getNumRows(), 26);
    EXPECT_EQ(model.getSectionHeaderShowMoreText(&model.sections[0]), "Show First 20 Results");
}

TEST_F(HierarchicalTable, KeysGoToTheModelBySectionAndDeleteWithNothingSelectedAsTheToolkitsKey)
{
    show({{"a", 2}});
    EXPECT_TRUE(table.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    // Flat row 2 is item 1 of a, under the header at row 0. The selection itself is logged, ahead
    // of the keys that follow.
    table.selectRow(2);
    table.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey));
    table.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    table.keyPressed(juce::KeyPress('x', {}, 'x'));
    table.deselectAllRows();
    EXPECT_EQ(model.heard, (std::vector<std::string>{"nothing selected: delete", "selected a 1", "delete a 1",
                                                      "return a 1", "other a 1", "unselected"}));
    // The flat row comes first here and the column id second, the reverse of getCellComponent.
    EXPECT_EQ(table.getCellTooltip(2, 1), "a 1");
    EXPECT_EQ(table.getCellTooltip(0, 1), "background") << "a header row shows the background tooltip";
}

TEST_F(HierarchicalTable, TheAutoSizeWidthIsTheWidestOverAllSectionsOpenOrNot)
{
    // The last value of each section is its content width. The wider 90 belongs to the closed
    // section and exceeds the starting column width of 80, so both the choice and the resize are
    // visible.
    show({{"a", 1, true, 0, false, 40}, {"b", 1, false, 0, false, 90}});
    EXPECT_EQ(table.getColumnAutoSizeWidth(1), 90);
    juce::PopupMenu menu;
    auto &header = dynamic_cast<HierarchicalTableHeaderComponent &>(table.getHeader());
    header.addMenuItems(menu, 1);
    // The iterator stands before the first item, so next() must succeed before getItem() is
    // called.
    juce::PopupMenu::MenuItemIterator items(menu);
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.getItem().itemID, HierarchicalTableHeaderComponent::autoSizeColumnId);
    EXPECT_EQ(items.getItem().text, "Auto-size this column");
    // The choice is passed in directly, without showing the menu, and widens column 1 from 80 to
    // 90.
    header.reactToMenuItem(HierarchicalTableHeaderComponent::autoSizeColumnId, 1);
    EXPECT_EQ(header.getColumnWidth(1), 90);
}

}  // namespace
}  // namespace vorl::views
