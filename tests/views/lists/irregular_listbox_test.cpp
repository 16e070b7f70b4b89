// irregular_listbox_test.cpp: the irregular list box's row geometry, the rows it lays out, its
// scrolling, selection and keys, and the line counts it keeps between updates.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "views/lists/irregular_listbox.h"

namespace vorl::views {
namespace {

using juce::IrregularListBox;
using juce::KeyPress;
using juce::ModifierKeys;

// Rows of given line counts; counts the questions about lines and the selection changes told.
struct LinesModel : juce::IrregularListBoxModel {
    // A change here reaches the list at the next updateContent or rowHeightsChanged, because the
    // list keeps the line counts it has asked for.
    std::vector<int> lines;
    // A running total from construction on that no test resets, unlike askedRows, which is cleared
    // to look at a single update.
    int asked = 0;
    std::vector<int> askedRows;
    std::vector<int> selectionChanges;

    int getNumRows() override { return static_cast<int>(lines.size()); }
    int getLinesForRow(int row) override
    {
        // Counted before the range check, so a question about a row outside the model is recorded
        // as well and answered with 0 lines.
        ++asked;
        askedRows.push_back(row);
        return row >= 0 && row < getNumRows() ? lines[static_cast<size_t>(row)] : 0;
    }
    void paintListBoxItem(int, juce::Graphics &, int, int, bool) override {}
    void selectedRowsChanged(int last) override { selectionChanges.push_back(last); }
};

class IrregularList : public ::testing::Test {
protected:
    // A list of `lines` at `lineHeight`, `height` pixels high, its content updated.
    void make(std::vector<int> lines, int lineHeight, int height, bool multiple = false)
    {
        // The model, line height, selection mode and size are all set before updateContent, so the
        // layout the test sees uses the new values. Calling it again reuses the same list, and
        // tests that need a clean selection clear it themselves.
        model.lines = std::move(lines);
        list.setLineHeight(lineHeight);
        list.setMultipleSelectionEnabled(multiple);
        list.setBounds(0, 0, 300, height);
        list.updateContent();
    }
    // The row components the viewport holds, as (row top, height) in the order they stand.
    std::vector<juce::Rectangle<int>> rowBounds() const
    {
        // Reads the children of the viewed component, so it shows which rows have components now,
        // not how many rows the model has.
        std::vector<juce::Rectangle<int>> found;
        for (juce::Component *c : list.getViewport()->getViewedComponent()->getChildren())
            found.push_back(c->getBounds());
        return found;
    }
    // Expands the selected ranges into single row numbers in ascending order, whatever order they
    // were selected in.
    std::vector<int> selected() const
    {
        std::vector<int> rows;
        const juce::SparseSet<int> set = list.getSelectedRows();
        for (int i = 0; i < set.size(); ++i)
            rows.push_back(set[i]);
        return rows;
    }

    // Must stay the first member: it starts the toolkit before the list is built and shuts it down
    // after the list is destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    LinesModel model;
    IrregularList() : list("list", &model) {}
    IrregularListBox list;
};

TEST_F(IrregularList, RowsAreAsHighAsTheirLinesAndLieBelowEachOther)
{
    // At 15 pixels a line the rows are 15, 75 and 30 high, so they start at 0, 15 and 90 and end
    // at 120.
    make({1, 5, 2}, 15, 200);
    EXPECT_EQ(list.getViewport()->getViewedComponent()->getHeight(), 120);
    const std::vector<juce::Rectangle<int>> bounds = rowBounds();
    ASSERT_EQ(bounds.size(), 3u);
    EXPECT_EQ(bounds[0], juce::Rectangle<int>(0, 0, 300, 15));
    EXPECT_EQ(bounds[1], juce::Rectangle<int>(0, 15, 300, 75));
    EXPECT_EQ(bounds[2], juce::Rectangle<int>(0, 90, 300, 30));
}

TEST_F(IrregularList, OnlyTheRowsOnScreenHaveComponents)
{
    make(std::vector<int>(1000, 2), 10, 100);
    EXPECT_EQ(rowBounds().size(), 5u) << "rows 0 to 4 of 20 pixels fill 100";
    // Rows are 20 pixels high, so the view from 1010 to 1110 begins halfway down row 50 and ends
    // halfway down row 55.
    list.getViewport()->setViewPosition(0, 1010);
    EXPECT_EQ(rowBounds().size(), 6u) << "rows 50 to 55, the first and last in part";
    EXPECT_EQ(list.getViewport()->getViewedComponent()->getHeight(), 20000);
}

TEST_F(IrregularList, AnEmptyListHasOneRowComponentOfNoHeightAndNoSelection)
{
    make({}, 15, 100);
    const std::vector<juce::Rectangle<int>> bounds = rowBounds();
    ASSERT_EQ(bounds.size(), 1u);
    EXPECT_EQ(bounds[0].getHeight(), 0);
    // Row 0 is already past the end of an empty list, so asking for it must leave the selection
    // empty.
    list.selectRowInternal(0, false, true, false);
    EXPECT_TRUE(selected().empty());
}

TEST_F(IrregularList, LineHeightIsAtLeastOne)
{
    make({1, 1}, 15, 100);
    // Row 0 has one line, so the top of row 1 equals the line height and shows that the new value
    // reaches the row geometry without another updateContent.
    for (const auto &[asked, kept] : std::vector<std::pair<int, int>>{{0, 1}, {-4, 1}, {1, 1}, {17, 17}}) {
        list.setLineHeight(asked);
        EXPECT_EQ(list.getLineHeight(), kept) << asked;
        EXPECT_EQ(list.getRowTop(1), kept) << asked;
    }
}

TEST_F(IrregularList, KeysMoveTheSelection)
{
    struct Case {
        const char *what;
        int from;
        KeyPress key;
        int selects;
    };
    // Five rows of 20 pixels fit in 100, so a page is six rows: page down goes from 0 to 6, and
    // page up from 3 would pass the start and stops at 0. With nothing selected, down acts as if
    // it stood on row 0.
    const Case cases[] = {
        {"page down from row 0 moves by the rows in view plus one", 0, KeyPress(KeyPress::pageDownKey), 6},
        {"page up stops at the first row", 3, KeyPress(KeyPress::pageUpKey), 0},
        {"down with nothing selected selects row 1", -1, KeyPress(KeyPress::downKey), 1},
        {"up", 5, KeyPress(KeyPress::upKey), 4},
        {"down stops at the last row", 19, KeyPress(KeyPress::downKey), 19},
        {"home", 12, KeyPress(KeyPress::homeKey), 0},
        {"end", 2, KeyPress(KeyPress::endKey), 19},
    };
    make(std::vector<int>(20, 1), 20, 100);
    for (const Case &c : cases) {
        list.deselectAllRows();
        // The page size comes from the rows in view, so each case starts with the view at the top
        // and does not depend on where the last one scrolled.
        list.getViewport()->setViewPosition(0, 0);
        if (c.from >= 0)
            list.selectRowInternal(c.from, true, true, false);
        EXPECT_TRUE(list.keyPressed(c.key)) << c.what;
        EXPECT_EQ(selected(), std::vector<int>{c.selects}) << c.what;
        EXPECT_EQ(list.getLastRowSelected(), c.selects) << c.what;
    }
    EXPECT_FALSE(list.keyPressed(KeyPress('x'))) << "other keys are not taken";
}

TEST_F(IrregularList, ShiftKeysExtendAMultipleSelection)
{
    make(std::vector<int>(20, 1), 20, 100, true);
    // Row 4 is the starting point. Two steps down extend the selection to 6, and shift with home
    // then extends it from 6 up to 0, giving rows 0 to 6, with 0 as the last one selected.
    list.selectRowInternal(4, true, true, false);
    list.keyPressed(KeyPress(KeyPress::downKey, ModifierKeys::shiftModifier, 0));
    list.keyPressed(KeyPress(KeyPress::downKey, ModifierKeys::shiftModifier, 0));
    EXPECT_EQ(selected(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(list.getLastRowSelected(), 6);
    list.keyPressed(KeyPress(KeyPress::homeKey, ModifierKeys::shiftModifier, 0));
    EXPECT_EQ(selected().size(), 7u);
    EXPECT_EQ(list.getLastRowSelected(), 0);
}

TEST_F(IrregularList, CommandASelectsAllOnlyWithMultipleSelection)
{
    for (bool multiple : {true, false}) {
        make(std::vector<int>(8, 2), 10, 100, multiple);
        list.deselectAllRows();
        // The key is taken in both modes; with single selection it is consumed without selecting
        // anything.
        EXPECT_TRUE(list.keyPressed(KeyPress('a', ModifierKeys::commandModifier, 0)));
        EXPECT_EQ(selected().size(), multiple ? 8u : 0u) << multiple;
    }
}

TEST_F(IrregularList, RowsPastTheEndLeaveTheSelectionWhenTheModelShrinks)
{
    make(std::vector<int>(6, 1), 20, 100, true);
    list.selectRangeOfRows(1, 5, true);
    // Selecting the range has already told the model, so the log is emptied to leave just what the
    // shrinking update reports.
    model.selectionChanges.clear();
    // Rows 3 to 5 disappear and 1 and 2 stay selected. The last selected row may no longer exist,
    // so it falls back to 1.
    model.lines.resize(3);
    list.updateContent();
    EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.getLastRowSelected(), 1) << "the first row left selected";
    EXPECT_EQ(model.selectionChanges, std::vector<int>{1});

    model.selectionChanges.clear();
    list.updateContent();
    EXPECT_TRUE(model.selectionChanges.empty()) << "an update that removes nothing tells nothing";
}

TEST_F(IrregularList, ModifierClicksAddToggleAndExtendTheSelection)
{
    make(std::vector<int>(10, 1), 20, 100, true);
    const ModifierKeys none, command(ModifierKeys::commandModifier), shift(ModifierKeys::shiftModifier),
        right(ModifierKeys::rightButtonModifier);
    struct Step {
        int row;
        ModifierKeys mods;
        bool mouseUp;
        std::vector<int> selected;
    };
    // Each step starts from the selection the one before left. Command toggles a row, and shift
    // extends from 5 to 7. A plain press on a selected row keeps the others until the mouse goes
    // up, when that row alone remains. A right click keeps the selection on a selected row and
    // replaces it on an unselected one.
    const Step steps[] = {
        {2, none, false, {2}},          {5, command, false, {2, 5}},     {2, command, false, {5}},
        {7, shift, false, {5, 6, 7}},   {6, right, false, {5, 6, 7}},    {6, none, false, {5, 6, 7}},
        {6, none, true, {6}},           {3, right, false, {3}},
    };
    for (const Step &s : steps) {
        list.selectRowsBasedOnModifierKeys(s.row, s.mods, s.mouseUp);
        EXPECT_EQ(selected(), s.selected) << "row " << s.row;
    }
}

TEST_F(IrregularList, ScrollingShowsTheAskedRow)
{
    // The rows hold 17 lines, 340 pixels in total, so the view of 100 can scroll no further than
    // 240. Row 1 starts at 20.
    make({1, 1, 1, 1, 10, 1, 1, 1}, 20, 100);
    list.scrollToEnsureRowIsOnscreen(list.getModel()->getNumRows());
    EXPECT_EQ(list.getViewport()->getViewPositionY(), 340 - 100) << "the row after the last shows the end";
    list.scrollToEnsureRowIsOnscreen(1);
    EXPECT_EQ(list.getViewport()->getViewPositionY(), 20);
}

TEST_F(IrregularList, AClickOnARowTallerThanTheViewDoesNotScroll)
{
    make({1, 10, 1}, 20, 100);
    // Row 1 covers 20 to 220 and the view 60 to 160, so the row fills the view and neither of its
    // edges is visible.
    list.getViewport()->setViewPosition(0, 60);
    list.selectRowInternal(1, false, true, true);
    EXPECT_EQ(list.getViewport()->getViewPositionY(), 60);
    // Row 2 covers 220 to 240, so the view moves just far enough to end at 240, which puts its top
    // at 140.
    list.selectRowInternal(2, false, true, false);
    EXPECT_EQ(list.getViewport()->getViewPositionY(), 140) << "a key selection scrolls the row into view";
}

TEST_F(IrregularList, AppendedRowsAreMeasuredAloneWithThePreviousLastRow)
{
    make(std::vector<int>(1000, 1), 10, 100);
    model.askedRows.clear();
    // When rows are appended, the former last row is measured again along with the new ones, and
    // the 999 before it keep their counts. A changed line count in an earlier row needs
    // rowHeightsChanged.
    model.lines.back() = 3;  // the console appended to its last row
    model.lines.insert(model.lines.end(), {2, 2});
    list.updateContent();
    EXPECT_EQ(model.askedRows, (std::vector<int>{999, 1000, 1001}));
    EXPECT_EQ(list.getViewport()->getViewedComponent()->getHeight(), (999 + 3 + 4) * 10);

    for (int i = 0; i < 20; ++i)
        list.getViewport()->setViewPosition(0, i * 37);
    list.keyPressed(KeyPress(KeyPress::pageDownKey));
    // The total includes the first 1000 questions and the three from the append. Asking again for
    // the ten or so visible rows at each of the 20 positions would add about 200 and break the
    // limit.
    EXPECT_LT(model.asked, 1100) << "scrolling asks no row again, whatever its position";

    model.askedRows.clear();
    model.lines.assign(4, 5);
    // Drops the kept counts and asks every row again, here even after the row count fell from 1002
    // to 4: four rows of five 10 pixel lines make 200.
    list.rowHeightsChanged();
    EXPECT_EQ(model.askedRows, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.getViewport()->getViewedComponent()->getHeight(), 200);
}

}  // namespace
}  // namespace vorl::views
