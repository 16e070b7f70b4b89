// text_cell_test.cpp: the table's text cell on the program's own display: a unit cell reports the
// typed number with its unit and nothing for text that parses to nothing; clicks right after the cell
// is made are ignored; "Other..." starts editing; a held press opens the value menu; the number drag
// steps by the digit under the pointer and puts the pointer back; filtered characters cannot be typed.
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/display_environment.h"
#include "table_fixture.h"

namespace vorl::test {
namespace {

using Strings = std::vector<std::string>;

// Builds a table of one column and one row for the text cell's tests and hands back that cell. A
// test then presses, edits or drags it, either by calling its methods or by sending the pointer
// through the window, and compares the client's messages in order. An edit is framed by "begin"
// and "end", with a "value" between them only when there is one to report. Tests that call
// mouseDown on the cell first move its creationTime back, because a new cell ignores presses for a
// short while.
class TextCell : public TableViewTest {
protected:
    views::LabelCustomComponent *cellWith(long flags, const char *value, bool window = false)
    {
        // The tables are filled before show(), as the cell takes its kind, flags and value when it
        // is made. The result is null when the cell is not a text cell, so the tests check it
        // before use.
        c = column("c", 200);
        jdataview_addrow(dv, row(1));
        tables().kinds[{"c", 1}] = {cellkind_text, flags};
        tables().values[{"c", 1}] = value;
        tables().texts[{"c", 1}] = value;
        show(0, window);
        return textCell(0, c);
    }
    t_jcolumn *c = nullptr;
};

TEST_F(TextCell, AUnitCellReportsTheTypedNumberWithItsUnitAndNothingForTextWithoutAtoms)
{
    views::LabelCustomComponent *cell = cellWith(textflag_unitfloat, "100. ms");
    ASSERT_NE(cell, nullptr);
    // The label holds the number alone; the unit is kept out of the text that is edited.
    EXPECT_EQ(cell->getLabel()->getText(), "100.");
    struct Case {
        const char *typed;
        Strings heard;
    };
    // "250" is joined to the cell's unit and reported as "250 ms". Two blanks parse to no atoms,
    // so the edit still begins and ends, but no value goes out between.
    const Case cases[] = {{"250", {"begin c 1", "value c 1 250 ms", "end c 1"}}, {"  ", {"begin c 1", "end c 1"}}};
    for (const Case &each : cases) {
        tables().heard.clear();
        cell->getLabel()->setText(each.typed, juce::dontSendNotification);
        // Called directly to stand for an editor that was closed; the text was set without
        // notification, so this call alone causes the report.
        cell->getLabel()->textWasEdited();
        EXPECT_EQ(heard_but_focus(), each.heard) << each.typed;
    }
}

TEST_F(TextCell, AUnitChosenFromTheUnitMenuReplacesTheValuesUnit)
{
    tables().units = {"ms", "s"};
    views::LabelCustomComponent *cell = cellWith(textflag_unitfloat, "100. ms", true);
    ASSERT_NE(cell, nullptr);
    // A second back, so that the press falls outside the time in which a new cell ignores clicks.
    cell->creationTime -= 1000;
    tables().heard.clear();
    const bool opened = choose_from_menu(2, [&] { cell->mouseDown(event_at(*cell, 150, 5)); });
    EXPECT_TRUE(opened);
    // The old number goes out again with the new unit, so "100. ms" becomes "100. s". The press
    // selects the row before the menu's choice begins the edit.
    EXPECT_EQ(heard_but_focus(), (Strings{"selected c 1", "begin c 1", "value c 1 100. s", "end c 1"}));
    EXPECT_EQ(cell->getLabel()->getText(), "100.");
}

TEST_F(TextCell, AClickWithin50msOfTheCellsMakingOpensNoMenu)
{
    tables().menu = {"one", "two"};
    views::LabelCustomComponent *cell = cellWith(textflag_pickmenu, "one", true);
    ASSERT_NE(cell, nullptr);
    // Set to now, because making the cell and its window may already have used up the 50 ms.
    cell->creationTime = juce::Time::getApproximateMillisecondCounter();
    cell->mouseDown(event_at(*cell, 5, 5));
    EXPECT_FALSE(shown[0]->menuShowing);
    // A menu's window would be modal, so no modal component means none opened, not only that the
    // flag stayed false.
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F(TextCell, ChoosingOtherFromTheValueMenuStartsEditing)
{
    tables().menu = {"one", "two"};
    // The value "three" is not in the menu, so no item of the client's is the current one.
    views::LabelCustomComponent *cell = cellWith(textflag_pickmenu, "three", true);
    ASSERT_NE(cell, nullptr);
    cell->creationTime -= 1000;
    // "Other..." is ticked (no current item): three steps down reach it.
    const bool opened = choose_from_menu(3, [&] { cell->mouseDown(event_at(*cell, 150, 5)); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(cell->isEditing());
    EXPECT_FALSE(shown[0]->menuShowing);
}

TEST_F(TextCell, HoldingThePressOnAPickMenuLabelFor200msOpensItsMenu)
{
    tables().menu = {"one", "two"};
    views::LabelCustomComponent *cell = cellWith(textflag_pickmenu, "one", true);
    ASSERT_NE(cell, nullptr);
    juce::Label &label = *cell->getLabel();
    // peerMouse takes points of the view, so the label's point is converted first.
    const juce::Point<float> at = shown[0]->getLocalPoint(&label, juce::Point<float>(5, 5));
    peerMouse(at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), false);
    // The loop runs for 400 ms, twice the hold time, with the button still down. The step
    // dismisses the menu at once, and the release is sent only afterwards.
    const bool opened = run_with_menu(400, [](juce::Component &) { juce::PopupMenu::dismissAllActiveMenus(); });
    peerMouse(at, {}, false);
    EXPECT_TRUE(opened);
}

TEST_F(TextCell, ADecimalDragStepsByTheDigitUnderThePointer)
{
    views::LabelCustomComponent *cell = cellWith(textflag_float, "12.345", true);
    ASSERT_NE(cell, nullptr);
    views::BoxyLabel &label = *cell->getLabel();
    ASSERT_EQ(label.getText(), "12.345");
    const juce::Font font = label.getFont();
    const float x0 = static_cast<float>(label.getBorderSize().getLeft() + label.getBorderSize().getRight());
    // The middle of the character at index i.
    auto middle = [&](int i) {
        // Adds up the widths of the characters before i one by one, then half of its own. It reads
        // the label's text at the call, so it also works after the text is changed below.
        float x = x0;
        for (int j = 0; j < i; ++j)
            x += font.getStringWidthFloat(label.getText().substring(j, j + 1));
        return x + font.getStringWidthFloat(label.getText().substring(i, i + 1)) / 2;
    };
    struct Case {
        float x;
        double increment;
    };
    // In "12.345" the digits before the point step by 1, the point and the 3 by 0.1, and the 4 by
    // 0.05. Outside the text, a pointer to the right of the last digit gets 0.01 and one to the
    // left of the first gets 1.
    const Case cases[] = {{middle(4), 0.05}, {middle(0), 1},          {middle(1), 1}, {middle(2), 0.1},
                          {middle(3), 0.1},  {middle(5) + 40, 0.01}, {x0 - 1, 1}};
    for (const Case &each : cases) {
        label.determineIncrement(event_at(label, each.x, 5));
        EXPECT_DOUBLE_EQ(label.getIncrement(), each.increment) << each.x;
    }
    label.setText("12", juce::dontSendNotification);
    label.determineIncrement(event_at(label, middle(0), 5));
    // Without a decimal point a float steps by 0.01 even over its first digit, where "12.345" gave
    // 1.
    EXPECT_DOUBLE_EQ(label.getIncrement(), 0.01);
}

TEST_F(TextCell, DraggingUpRaisesTheValueAndTheEndPutsThePointerBackVisible)
{
    views::LabelCustomComponent *cell = cellWith(textflag_int, "10", true);
    ASSERT_NE(cell, nullptr);
    views::BoxyLabel &label = *cell->getLabel();
    const juce::MouseCursor before = label.getMouseCursor();
    const juce::Point<float> start = shown[0]->getLocalPoint(&label, juce::Point<float>(8, 8));
    // Taken before the drag and rounded to whole pixels, as the desktop reports the pointer in
    // them.
    const juce::Point<int> screenStart = shown[0]->localPointToGlobal(start).roundToInt();
    const juce::ModifierKeys held(juce::ModifierKeys::leftButtonModifier);
    // The window system's pointer is moved along, since the drag reads its position and not only
    // the event's.
    peerMouse(start, held);
    EXPECT_TRUE(label.isDragging());
    EXPECT_EQ(label.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NoCursor));
    peerMouse(start.translated(0, -5), held);
    // The distance counts from the press, not from the last event: 8 up makes 10 + 8 = 18, where
    // adding it to the 15 would give 23.
    peerMouse(start.translated(0, -8), held);
    // The release comes at the same point, so it ends the drag without another value.
    peerMouse(start.translated(0, -8), {});
    EXPECT_FALSE(label.isDragging());
    EXPECT_EQ(heard_but_focus(), (Strings{"selected c 1", "begin c 1", "value c 1 15", "value c 1 18", "end c 1"}));
    EXPECT_EQ(juce::Desktop::getMousePosition(), screenStart);
    EXPECT_EQ(label.getMouseCursor(), before);
}

TEST_F(TextCell, TheFiltersCharactersCannotBeTyped)
{
    tables().filter = "13";
    views::LabelCustomComponent *cell = cellWith(textflag_filtered, "x", true);
    ASSERT_NE(cell, nullptr);
    cell->edit();
    juce::TextEditor *editor = cell->getLabel()->getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(shown[0]->editRow, 0);
    // Removes the "x" the cell started with, so only the inserted characters are compared.
    editor->setText({});
    // Insertion at the caret passes the editor's input filter, as typing does: 1 and 3 are
    // dropped, 2 is kept.
    editor->insertTextAtCaret("a1b2c3");
    EXPECT_EQ(editor->getText(), "ab2c");
}

}  // namespace
}  // namespace vorl::test
