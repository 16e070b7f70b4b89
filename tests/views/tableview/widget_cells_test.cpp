// widget_cells_test.cpp: the table's check box and slider cells on the program's own display: a press
// on a check box reports the new state before the view hears the click, a refresh reports nothing, and
// a client rebuilding the table on the report loses the click, not the program; a slider reports a new
// value from a refresh back once, keeps the toolkit's range unless asked for 0 to 1, and a double click
// restores the client's default only when there is one.
#include <juce_gui_basics/juce_gui_basics.h>

#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "support/kernel/atoms_text.h"
#include "table_fixture.h"
#include "views/dataview/checkbox_cell.h"
#include "views/dataview/slider_cell.h"
#include "views/frame/message_bar.h"
#include "vorl/atomformat.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Strings = std::vector<std::string>;

// The client's default value of every cell, as text; empty for none.
std::string s_default;
// The view a rebuilding client refreshes when it hears a value.
views::DataViewComponent *s_rebuilt = nullptr;

// Answers a cell's default from s_default, the same for each cell. On entry count is the room in
// values and on return the number of atoms written, so the smaller of the two is taken and a long
// text cannot run past the caller's array. With an empty text it returns early and leaves count
// and values as they were.
void getcelldefaultvalue(TableClient *, symbol *, void *, long *count, atom *values)
{
    if (s_default.empty())
        return;
    long n = 0;
    atom *parsed = nullptr;
    // Starting from zero and null, the parser makes the array itself; it belongs to this function
    // and is freed after the copy.
    atom_setparse(&n, &parsed, s_default.c_str());
    *count = std::min(n, *count);
    std::copy(parsed, parsed + *count, values);
    sysmem_freeptr(parsed);
}

// A client that rebuilds the table when it hears a value: the cell that reported it goes.
void rebuild(TableClient *, symbol *column, void *r, long count, atom *values)
{
    // Recorded before the rebuild, so the report is kept whatever happens to the cell.
    tables().heard.push_back("value " + std::string(column->name) + " " + std::to_string(reinterpret_cast<long>(r)) +
                             " " + atoms_text(count, values));
    tables().kinds.clear();
    // Runs while the reporting cell is still inside its own call. With the kinds gone the list box
    // drops that cell, so the cell must not touch itself after the report returns. s_rebuilt has
    // to be set before this message can arrive.
    s_rebuilt->getListBox()->updateContent();
}

// Adds two client messages to the shared fixture and builds a table of one check box or slider in
// a window. The "rebuild" message is answered in each test but is sent only when a column names it
// as its value message.
class WidgetCells : public TableViewTest {
protected:
    void SetUp() override
    {
        // First, because the client that answer() extends is null until the fixture is set up.
        TableViewTest::SetUp();
        answer(as_method(getcelldefaultvalue), "getcelldefaultvalue");
        answer(as_method(rebuild), "rebuild");
        // A static outlives the test, so a default left by an earlier one is cleared here. A test
        // must therefore set its own after SetUp and before the cell is made.
        s_default.clear();
    }
    // A table of one cell of that kind, shown in a window.
    template <class Cell>
    Cell *cellWith(long kind, long flags, const char *value)
    {
        c = column("c", 200);
        jdataview_addrow(dv, row(1));
        tables().kinds[{"c", 1}] = {kind, flags};
        tables().values[{"c", 1}] = value;
        show(0, true);
        // Null when the component is of another class, which the tests check before they go on.
        return dynamic_cast<Cell *>(cell(0, c));
    }
    // A press and release of the main button at the middle of a child of the view.
    void click(juce::Component &on)
    {
        // Worked out before the press, since a press may delete the component.
        const juce::Point<float> at = shown[0]->getLocalPoint(&on, on.getLocalBounds().getCentre().toFloat());
        peerMouse(at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), false);
        peerMouse(at, {}, false);
    }
    // Gives the message loop 50 ms, so that notifications posted for later arrive before the test
    // looks at what was heard.
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(50); }
    t_jcolumn *c = nullptr;
};

TEST_F(WidgetCells, APressOnACheckBoxReportsTheNewStateBeforeTheViewHearsTheClick)
{
    struct Case {
        const char *value;
        bool on;
        Strings heard;
    };
    // "selected" comes last: the view hears of the click only once the value is out. An empty
    // value counts as off, so the press turns it on just as "0" does.
    const Case cases[] = {{"0", true, {"begin c 1", "value c 1 1", "end c 1", "selected c 1"}},
                          {"1", false, {"begin c 1", "value c 1 0", "end c 1", "selected c 1"}},
                          {"", true, {"begin c 1", "value c 1 1", "end c 1", "selected c 1"}}};
    for (const Case &each : cases) {
        // Each case needs a fresh table, so the fixture is taken down and set up by hand. The
        // pairs still match: the first TearDown closes googletest's own SetUp, and the last SetUp
        // is closed by its TearDown.
        TearDown();
        SetUp();
        auto *box = cellWith<views::CheckBoxCustomComponent>(cellkind_checkbox, 0, each.value);
        ASSERT_NE(box, nullptr) << each.value;
        EXPECT_EQ(box->getToggle()->getBounds(), box->getLocalBounds().reduced(2));
        // Drops what showing the cell caused, so only the click is compared.
        tables().heard.clear();
        click(*box->getToggle());
        settle();
        EXPECT_EQ(box->getToggle()->getToggleState(), each.on) << each.value;
        EXPECT_EQ(heard_but_focus(), each.heard) << "value \"" << each.value << "\"";
    }
}

TEST_F(WidgetCells, ARefreshWithAChangedValueTurnsTheCheckBoxWithoutAReport)
{
    auto *box = cellWith<views::CheckBoxCustomComponent>(cellkind_checkbox, 0, "0");
    ASSERT_NE(box, nullptr);
    tables().heard.clear();
    tables().values[{"c", 1}] = "1";
    // Asking for the cell again brings the refresh that takes in the new value. The component must
    // be the same one, or the toggle checked next would belong to a deleted cell.
    ASSERT_EQ(cell(0, c), box) << "the cell stays with its row";
    EXPECT_TRUE(box->getToggle()->getToggleState());
    // Hovering changes the toggle's look, which must not read as a change of state.
    const juce::Point<float> at = shown[0]->getLocalPoint(box, box->getLocalBounds().getCentre().toFloat());
    peerMouse(at, {}, false);
    settle();
    EXPECT_EQ(heard_but_focus(), Strings{});
}

TEST_F(WidgetCells, ACheckBoxWhoseReportRebuildsTheTableLosesItsClickSafely)
{
    auto *box = cellWith<views::CheckBoxCustomComponent>(cellkind_checkbox, 0, "0");
    ASSERT_NE(box, nullptr);
    // The value message now goes to rebuild(), while begin and end are still recorded as before.
    jcolumn_setvaluemsg(c, gensym("rebuild"), gensym("begin"), gensym("end"));
    s_rebuilt = shown[0].get();
    tables().heard.clear();
    const juce::Point<float> at = shown[0]->getLocalPoint(box, box->getLocalBounds().getCentre().toFloat());
    // The press and the release are sent apart, so the table can be examined between them. The
    // report already goes out on the press, and from here on box may point to a deleted component
    // and is not used again.
    peerMouse(at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), false);
    EXPECT_EQ(dynamic_cast<views::CheckBoxCustomComponent *>(cell(0, c)), nullptr) << "the client's rebuild deleted it";
    peerMouse(at, {}, false);
    settle();
    // The release finds no cell to click, so "selected" is missing; "end" still arrives although
    // the cell went during the value report.
    EXPECT_EQ(heard_but_focus(), (Strings{"begin c 1", "value c 1 1", "end c 1"})) << "no click after the cell went";
}

TEST_F(WidgetCells, TheReturnKeyClicksTheCheckBox)
{
    auto *box = cellWith<views::CheckBoxCustomComponent>(cellkind_checkbox, 0, "0");
    ASSERT_NE(box, nullptr);
    tables().heard.clear();
    EXPECT_TRUE(box->returnKeyPressed());
    settle();
    // The key gives the same messages in the same order as a press of the mouse, with the
    // selection last.
    EXPECT_EQ(heard_but_focus(), (Strings{"begin c 1", "value c 1 1", "end c 1", "selected c 1"}));
}

TEST_F(WidgetCells, ASliderRefreshedWithANewValueReportsItBackOnce)
{
    auto *slider = cellWith<views::SliderCustomComponent>(cellkind_slider, sliderflag_unitrange, "0.25");
    ASSERT_NE(slider, nullptr);
    settle();
    // The slider stands at 0 when made, so 0.25 is a change and is reported, without "begin" and
    // "end" since no one is dragging.
    EXPECT_EQ(heard_but_focus(), Strings{"value c 1 0.25"}) << "the first value differs from the slider's own";
    struct Case {
        const char *value;
        Strings heard;
    };
    // The cases build on each other and their order matters: 0.75 differs from 0.25 and goes out
    // once, the same 0.75 again is no change, and an empty value puts the slider at 0, which is
    // reported as "0.".
    const Case cases[] = {{"0.75", {"value c 1 0.75"}}, {"0.75", {}}, {"", {"value c 1 0."}}};
    for (const Case &each : cases) {
        tables().heard.clear();
        tables().values[{"c", 1}] = each.value;
        ASSERT_EQ(cell(0, c), slider);
        settle();
        EXPECT_EQ(heard_but_focus(), each.heard) << "value \"" << each.value << "\"";
    }
}

TEST_F(WidgetCells, ASliderTakesTheUnitRangeAndTextBoxFromItsFlags)
{
    // An untouched slider supplies the toolkit's own range, so the test does not write its numbers
    // down.
    const juce::Slider plain;
    struct Case {
        long flags;
        juce::Range<double> range;
        bool textBox;
    };
    // The flags are independent: the last case combines three of them, and each must still have
    // its effect.
    const Case cases[] = {{0, plain.getRange(), true},
                          {sliderflag_unitrange, {0.0, 1.0}, true},
                          {sliderflag_notextbox, plain.getRange(), false},
                          {sliderflag_notextbox | sliderflag_unitrange | cellflag_disabled, {0.0, 1.0}, false}};
    for (const Case &each : cases) {
        TearDown();
        SetUp();
        auto *cell = cellWith<views::SliderCustomComponent>(cellkind_slider, each.flags, "0.5");
        ASSERT_NE(cell, nullptr) << each.flags;
        juce::Slider &slider = *cell->getSlider();
        EXPECT_EQ(slider.getRange(), each.range) << each.flags;
        EXPECT_EQ(slider.getSliderStyle(), juce::Slider::LinearHorizontal);
        EXPECT_EQ(slider.getTextBoxPosition() != juce::Slider::NoTextBox, each.textBox) << each.flags;
        EXPECT_EQ(slider.isEnabled(), !(each.flags & cellflag_disabled)) << each.flags;
        // The slider leaves a margin of 2 pixels on each side of the cell.
        EXPECT_EQ(slider.getBounds(), cell->getLocalBounds().reduced(2));
    }
}

TEST_F(WidgetCells, ADoubleClickRestoresTheClientsDefaultOnlyWhenItGivesOne)
{
    struct Case {
        long flags;
        const char *fallback;
        double after;
    };
    // Both conditions are needed. With the flag and "0.5" the value goes to 0.5; with the flag but
    // no default from the client, or with a default but no flag, it stays at 0.25.
    const Case cases[] = {{sliderflag_unitrange | sliderflag_hasdefault, "0.5", 0.5},
                          {sliderflag_unitrange | sliderflag_hasdefault, "", 0.25},
                          {sliderflag_unitrange, "0.5", 0.25}};
    for (const Case &each : cases) {
        TearDown();
        SetUp();
        // After SetUp, which clears it, and before the cell is made.
        s_default = each.fallback;
        auto *cell = cellWith<views::SliderCustomComponent>(cellkind_slider, each.flags, "0.25");
        ASSERT_NE(cell, nullptr);
        settle();
        juce::Slider &slider = *cell->getSlider();
        slider.mouseDoubleClick(event_at(slider, 5, 5));
        EXPECT_DOUBLE_EQ(slider.getValue(), each.after) << each.flags << " \"" << each.fallback << "\"";
    }
}

TEST_F(WidgetCells, OnlyADoubleClickRestoresTheDefaultNotAnOptionClick)
{
    s_default = "0.5";
    auto *cell = cellWith<views::SliderCustomComponent>(cellkind_slider, sliderflag_unitrange | sliderflag_hasdefault,
                                                        "0.25");
    ASSERT_NE(cell, nullptr);
    settle();
    juce::Slider &slider = *cell->getSlider();
    // The toolkit's return value is switched on, and the toolkit can also apply it on a single
    // press with the option key held. The press below checks that this second way is off.
    EXPECT_TRUE(slider.isDoubleClickReturnEnabled());
    // Near the left edge, so that a value taken from the pointer's position could not be mistaken
    // for the default of 0.5.
    const juce::Point<float> at = shown[0]->getLocalPoint(&slider, juce::Point<float>(3.0f, 5.0f));
    peerMouse(at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier), false);
    peerMouse(at, juce::ModifierKeys(juce::ModifierKeys::altModifier), false);
    // Only the default is ruled out; the press may still have moved the slider to some other
    // value.
    EXPECT_NE(slider.getValue(), 0.5);
}

}  // namespace
}  // namespace vorl::test
