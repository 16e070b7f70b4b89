// table_view_test.cpp: the table widget's view in step with its dataview: header columns, hidden
// columns and remade columns, type-ahead, selection shared between views, the empty-row stripes, the
// selection colour without focus, auto-size of an empty column and cell components kept by row.
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/display_environment.h"
#include "support/kernel/core_double.h"
#include "table_fixture.h"
#include "views/dataview/jdataview_record.h"

namespace vorl::test {
namespace {

using Header = juce::TableHeaderComponent;

// Gives these tests a suite name of their own and adds nothing to the shared fixture. A test fills
// the client's tables and the dataview first, then calls show(), so the view is built from data
// already in place. After that it changes the dataview or acts on the view, and reads the result
// from the header, the painted pixels or the list of what the client heard. Googletest makes a new
// fixture object for each test, so dv, client and the shown views are not carried from one test to
// the next.
class TableView : public TableViewTest {};

TEST_F(TableView, ThreeColumnsOneHiddenShowTwoInTheHeaderAndTheHiddenOneInItsMenu)
{
    column("a");
    t_jcolumn *b = column("b");
    column("c");
    jcolumn_sethideable(b, 1);
    jcolumn_setvisible(b, 0);
    views::DataViewComponent &view = show();
    // The toolkit's header counts in two ways: with true only the visible columns, with false the
    // hidden ones too. Here that is a and c against a, b and c.
    Header &header = view.getListBox()->getHeader();
    EXPECT_EQ(header.getNumColumns(true), 2);
    EXPECT_EQ(header.getNumColumns(false), 3);
    juce::PopupMenu menu;
    // The toolkit lists a column here only when it carries the flag for the header's menu, and a
    // hidden one is listed all the same. Without that flag on b the user would have no way in the
    // header to bring it back.
    header.addMenuItems(menu, 0);
    bool listed = false;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        listed = listed || item.getItem().text == "b";
    EXPECT_TRUE(listed);
    // An update runs over columns the header already has. The count must stay at 3, which shows
    // that none is added a second time and that the hidden one is not dropped.
    jdataview_notifycomponents(dv, gensym("update"), nullptr);
    EXPECT_EQ(header.getNumColumns(false), 3);
}

TEST_F(TableView, AColumnWhoseLimitsChangeIsRemadeAtItsInsertBeforePlace)
{
    column("a");
    t_jcolumn *c = column("c");
    // Added last but told to go before c, so the order is a, b, c and b has index 1.
    t_jcolumn *b = jdataview_addcolumn(dv, gensym("b"), gensym("c"));
    views::DataViewComponent &view = show();
    Header &header = view.getListBox()->getHeader();
    const int idB = static_cast<int>(jcolumn_getid(b)), idC = static_cast<int>(jcolumn_getid(c));
    ASSERT_EQ(header.getIndexOfColumnId(idB, false), 1);
    // The order is now a, c, b in the header alone; the insert-before column given to b is still
    // c.
    header.moveColumn(idB, 2);  // the user drags it to the end
    ASSERT_EQ(header.getIndexOfColumnId(idB, false), 2);
    // New limits make the view remake the column, and it goes by the insert-before column, not by
    // the dragged place: a, c, b becomes a, b, c again. The header's ids stay the same, so both
    // columns can still be looked up by them.
    jcolumn_setminwidth(b, 10);
    EXPECT_EQ(header.getIndexOfColumnId(idB, false), 1);
    EXPECT_EQ(header.getIndexOfColumnId(idC, false), 2);
}

TEST_F(TableView, TypingGathersKeysWithinASecondAndStartsAgainAfterAPause)
{
    t_jcolumn *name = column("name");
    jdataview_setsearchcolumn(dv, name);
    // Row 1 is "apple" and row 2 is "abc", so the table's order and the alphabet disagree about
    // which comes first for "a".
    const char *const texts[] = {"apple", "abc", "banana"};
    for (long r = 1; r <= 3; ++r) {
        tables().texts[{"name", r}] = texts[r - 1];
        jdataview_addrow(dv, row(r));
    }
    views::DataViewComponent &view = show();
    auto key = [&](char c) {
        // The third argument of KeyPress is the character typed, apart from the key code, so both
        // are given.
        return view.otherKeyPressedInSection(juce::KeyPress(c, {}, static_cast<juce::juce_wchar>(c)), first(), 0);
    };
    struct Step {
        char key;
        bool pause;
        const char *typed;
        const char *selected;
    };
    // "a" fits rows 1 and 2 and selects row 2, "abc", the first in the alphabet. "ab" selects row
    // 2 once more, and the client is told again although the selection is the same. After a pause
    // "p" stands alone instead of making "abp", and the next pause lets "b" reach "banana" in row
    // 3.
    const Step steps[] = {{'a', false, "a", "selected name 2"},
                          {'b', false, "ab", "selected name 2"},
                          {'p', true, "p", nullptr},
                          {'b', true, "b", "selected name 3"}};
    for (const Step &step : steps) {
        // The time of the last key is put 1.5 seconds back, past the one-second limit, so the test
        // need not wait.
        if (step.pause)
            view.lastKeyTime = juce::Time::getApproximateMillisecondCounter() - 1500;
        tables().heard.clear();
        // A letter is answered with false, not consumed, even when it has selected a row.
        EXPECT_FALSE(key(step.key));
        EXPECT_EQ(view.typeAhead, step.typed) << step.key;
        // A null here leaves what the client heard unchecked, so the step with "p" tests only the
        // gathered text.
        if (step.selected) {
            EXPECT_EQ(tables().heard, std::vector<std::string>{step.selected}) << step.key;
        }
    }
    // The blank with a section is consumed and never typed.
    tables().heard.clear();
    EXPECT_TRUE(key(' '));
    EXPECT_EQ(view.typeAhead, "b");
    EXPECT_TRUE(tables().heard.empty());
}

TEST_F(TableView, TwoViewsOfOneDataviewShareTheirSelection)
{
    column("a");
    for (long r = 1; r <= 4; ++r)
        jdataview_addrow(dv, row(r));
    jdataview_setcanselectmultiple(dv, 1);
    // Both views exist before the click, so the second one has to follow a change made through the
    // first.
    views::DataViewComponent &one = show(0), &two = show(1);
    // Row indexes count from 0 and the identifiers here from 1, so index 2 is row(3).
    one.notifySectionCellClicked(first(), 2, static_cast<int>(jdataview_colname2id(dv, gensym("a"))));
    EXPECT_EQ(one.selectedRows(), std::vector<void *>{row(3)});
    EXPECT_EQ(two.selectedRows(), std::vector<void *>{row(3)});
    // Clearing works across the views as well: the call is made on one, and two must end up empty.
    one.deselect();
    EXPECT_TRUE(two.selectedRows().empty());
}

// The pixel at (x, y) of the view painted whole.
juce::Colour pixel(juce::Component &c, int x, int y)
{
    // The image starts cleared to transparent, so a pixel that nothing painted has alpha 0 and
    // cannot pass for a colour. Each call paints the whole view again, which is slow but leaves no
    // state between two readings.
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g(image);
    c.paintEntireComponent(g, false);
    return image.getPixelAt(x, y);
}

juce::Colour colour_of(const t_jrgba &c) { return juce::Colour::fromFloatRGBA(float(c.red), float(c.green), float(c.blue), float(c.alpha)); }

TEST_F(TableView, AShortTableContinuesItsStripesBelowTheLastRow)
{
    column("a");
    // Both colours are opaque, so what lies under a stripe cannot mix into the pixel and an exact
    // comparison is possible.
    const t_jrgba one{1, 0, 0, 1}, two{0, 0, 1, 1};
    jdataview_setrowcolor1(dv, &one);
    jdataview_setrowcolor2(dv, &two);
    // Without the grid no line can cross the pixels that are read.
    jdataview_setdrawgrid(dv, 0);
    for (long r = 1; r <= 3; ++r)
        jdataview_addrow(dv, row(r));
    const int header = static_cast<int>(jdataview_getcolumnheaderheight(dv));
    // Room for ten rows of 18 pixels under the header; three are real, which leaves places 3 to 9
    // for the view to fill.
    views::DataViewComponent &view = show(0, false, 200, header + 10 * 18);
    int stripes = 0;
    for (int k = 3; k < 10; ++k) {
        // The stripes go on with the parity of the row index: place 3 is odd and takes the first
        // colour, place 4 the second. The pixel is read 9 down in an 18-pixel row, so for place 3
        // at header + 63, well away from the row's edges.
        const juce::Colour expected = colour_of(k % 2 ? one : two);
        EXPECT_EQ(pixel(view, 150, header + k * 18 + 9), expected) << "stripe " << k;
        stripes += pixel(view, 150, header + k * 18 + 9) == expected;
    }
    EXPECT_EQ(stripes, 7);
}

TEST_F(TableView, ASelectedRowWithoutFocusIsPaintedAtHalfTheSelectAlpha)
{
    column("a");
    jdataview_addrow(dv, row(1));
    const t_jrgba select{0, 1, 0, 0.8};
    jdataview_setselectcolor(dv, &select);
    views::DataViewComponent &view = show();
    juce::Image image(juce::Image::ARGB, 50, 18, true);
    juce::Graphics g(image);
    // The background is painted directly with the selected flag true. The view has no window here,
    // so it cannot hold the keyboard focus.
    view.paintSectionRowBackground(g, first(), 0, 50, 18, true);
    // 0.8 halved is 0.4. The image was transparent, so its alpha is that of the fill alone, and
    // the tolerance covers the rounding to 8 bits.
    EXPECT_NEAR(image.getPixelAt(10, 9).getFloatAlpha(), 0.4f, 0.01f);
}

TEST_F(TableView, AnEmptyAutoSizedColumnIsItsHeaderNameWideAtLeast32Plus8)
{
    t_jcolumn *narrow = column("n");
    t_jcolumn *wide = column("a long column name");
    jcolumn_setautosize(narrow, 1);
    jcolumn_setautosize(wide, 1);
    // The row has no text in either column, so only the header's name and the minimum can decide
    // the width.
    jdataview_addrow(dv, row(1));
    views::DataViewComponent &view = show();
    // The name "n" is narrower than 32, so the minimum holds: 32 + 8 = 40.
    EXPECT_EQ(view.getColumnAutoSizeWidthForSection(first(), static_cast<int>(jcolumn_getid(narrow))), 32 + 8);
    const int name = static_cast<int>(view.getFont().getStringWidthFloat("a long column name"));
    // Guards the next check: were the name no wider than 32, the minimum would decide and the
    // name's width would go untested.
    EXPECT_GT(name, 32);
    EXPECT_EQ(view.getColumnAutoSizeWidthForSection(first(), static_cast<int>(jcolumn_getid(wide))), name + 8);
}

TEST_F(TableView, ACellComponentStaysWithItsRowWhateverKindTheClientNowAnswers)
{
    t_jcolumn *c = column("c");
    jdataview_addrow(dv, row(1));
    // Set before the view is shown, because the kind decides which component the cell gets.
    tables().kinds[{"c", 1}] = {cellkind_text, 0};
    show();
    views::LabelCustomComponent *before = textCell(0, c);
    ASSERT_NE(before, nullptr);
    tables().kinds[{"c", 1}] = {cellkind_checkbox, 0};
    jdataview_notifycomponents(dv, gensym("cellschanged"), nullptr);
    // The same pointer comes back although the client now answers a check box: the component is
    // kept by row and is not replaced when the kind changes. The client has to remake the row to
    // get another kind of cell.
    EXPECT_EQ(textCell(0, c), before);
    // A row of another identifier in its place gets a component of its own.
    jdataview_deleterow(dv, row(1));
    jdataview_addrow(dv, row(2));
    tables().kinds[{"c", 2}] = {cellkind_text, 0};
    EXPECT_NE(textCell(0, c), nullptr);
    // The component is known by the row it holds, not by comparing pointers, since a new one may
    // be given the address of one just deleted.
    EXPECT_EQ(textCell(0, c)->getRowRef(), row(2));
}

TEST_F(TableView, SortingAgainByTheColumnAndDirectionInForceSortsTheTableAgain)
{
    t_jcolumn *name = column("name");
    jcolumn_setsortable(name, 1);
    const char *const texts[] = {"c", "a", "b", "0"};
    // Row 4 has its text from the start but is added only after the first sort.
    for (long r = 1; r <= 4; ++r)
        tables().texts[{"name", r}] = texts[r - 1];
    for (long r = 1; r <= 3; ++r)
        jdataview_addrow(dv, row(r));
    views::DataViewComponent &view = show();
    const int id = static_cast<int>(jcolumn_getid(name));
    auto sorted = [&] {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);  // the header reports its sort asynchronously
        return view.rowsInShownOrder(first());
    };
    view.sortColumn(id, true);
    // "a", "b", "c" are the texts of rows 2, 3 and 1.
    EXPECT_EQ(sorted(), (std::vector<void *>{row(2), row(3), row(1)}));
    jdataview_addrow(dv, row(4));
    // The toolkit's header does nothing when told the column and direction it already has, so this
    // call must bring about the sort in another way. Otherwise row 4, whose "0" comes before "a",
    // would not move to the front.
    view.sortColumn(id, true);
    EXPECT_EQ(view.getSortColumn(), id);
    EXPECT_EQ(sorted(), (std::vector<void *>{row(4), row(2), row(3), row(1)}));
}

TEST_F(TableView, ARightJustifiedCellKeepsTheInfoButtonsRoomAtItsLeft)
{
    t_jcolumn *left = column("l");
    t_jcolumn *right = column("r");
    jcolumn_setjustification(right, JGRAPHICS_TEXT_JUSTIFICATION_RIGHT);
    tables().texts[{"l", 1}] = "ab";
    jdataview_addrow(dv, row(1));
    views::DataViewComponent &view = show();
    // Cell 100 x 20: a 10-pixel square at y 4.
    const juce::Rectangle<int> r = view.getSectionCellInfoButtonRect(first(), 0, static_cast<int>(jcolumn_getid(right)), 100, 20);
    // The right-justified cell has no text: the square starts at 83 and ends at 93, 7 pixels short
    // of the cell's edge.
    EXPECT_EQ(r, juce::Rectangle<int>(100 - 17, 4, 10, 10));
    const int text = static_cast<int>(view.getFont().getStringWidthFloat("ab"));
    const juce::Rectangle<int> l = view.getSectionCellInfoButtonRect(first(), 0, static_cast<int>(jcolumn_getid(left)), 100, 20);
    // In a left-justified cell the square follows the text with a gap of 7. The text's width is
    // cut to whole pixels before the gap is added.
    EXPECT_EQ(l.getX(), text + 7);
    // In a cell 20 wide the text and gap would push the square past 6, so x is held there and the
    // square ends at 16.
    EXPECT_EQ(view.getSectionCellInfoButtonRect(first(), 0, static_cast<int>(jcolumn_getid(left)), 20, 20).getX(), 6)
        << "no further right than the cell allows";
}

TEST_F(TableView, AColumnMenuSeparatorShiftsNoIds)
{
    t_jcolumn *c = column("c");
    c->custommenu_setmsg = gensym("columnmenu");
    c->custommenu_resultmsg = gensym("columnmenuresult");
    // The separator takes a place of its own in the client's list, so "b" is the third entry.
    tables().menu = {"a", "-", "b"};
    jdataview_addrow(dv, row(1));
    views::DataViewComponent &view = show(0, true);
    // The separator is skipped: the second step down reaches "b".
    const bool opened = choose_from_menu(2, [&] {
        view.sectionCellClicked(first(), 0, static_cast<int>(jcolumn_getid(c)), event_at(view, 5, 5));
    });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(view.menuShowing);
    // The result is 3, the place of "b" counted from 1 with the separator included. A client can
    // thus use the number directly in the list it gave.
    EXPECT_EQ(heard_but_focus(), std::vector<std::string>{"menu c 1 3"});
}

TEST_F(TableView, TheClientHearsTheFocusReachTheTableAndLeaveIt)
{
    t_jcolumn *c = column("c");
    jdataview_addrow(dv, row(1));
    tables().kinds[{"c", 1}] = {cellkind_text, 0};
    views::DataViewComponent &view = show(0, true);
    // Showing the window can already bring the focus to the table, so what was heard until now is
    // dropped.
    tables().heard.clear();
    view.getListBox()->grabKeyboardFocus();
    textCell(0, c)->edit();  // the focus moves on within the table
    // With true the question covers the children too, so the editor inside the cell counts as the
    // table having the focus.
    ASSERT_TRUE(view.hasKeyboardFocus(true));
    juce::Component outside;
    // A component must want the focus before it can grab it, and it needs a window of its own to
    // be outside the table.
    outside.setWantsKeyboardFocus(true);
    outside.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    outside.setVisible(true);
    outside.grabKeyboardFocus();
    // Read from the full list, since the helper used elsewhere leaves these messages out. The move
    // from the list box to the cell's editor adds no second pair.
    EXPECT_EQ(tables().heard, (std::vector<std::string>{"focusgained", "focuslost"}));
}

TEST_F(TableView, AViewStillShownWhenItsDataviewIsFreedAsksItNothingMore)
{
    column("a");
    tables().texts[{"a", 1}] = "one";
    jdataview_addrow(dv, row(1));
    views::DataViewComponent &view = show();
    // The view outlives its dataview here: the fixture still owns it, so the reference stays good.
    object_free(dv);
    // Leaves the fixture no pointer to the freed object.
    dv = nullptr;
    EXPECT_EQ(view.getListBox(), nullptr);
    juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Graphics g(image);
    // Painting must get by without the dataview: nothing is drawn where the first row was, and the
    // pixel stays transparent.
    view.paintEntireComponent(g, false);
    EXPECT_EQ(image.getPixelAt(10, 30).getAlpha(), 0);
}

TEST_F(TableView, TheCopyAndPasteFlagsAreAcceptedWithoutAReport)
{
    column("a");
    show();
    jdataview_setcancopy(dv, 1);
    jdataview_setcanpaste(dv, 1);
    // A name the view does not know serves as the control: its report shows that unknown
    // notifications are posted in this wording, so the absence of the other two means something.
    jdataview_notifycomponents(dv, gensym("nosuchnotification"), nullptr);
    EXPECT_FALSE(was_posted("DataViewComponent::handleNotification: unknown notification [cancopychanged]"));
    EXPECT_FALSE(was_posted("DataViewComponent::handleNotification: unknown notification [canpastechanged]"));
    EXPECT_TRUE(was_posted("DataViewComponent::handleNotification: unknown notification [nosuchnotification]"));
}

}  // namespace
}  // namespace vorl::test
