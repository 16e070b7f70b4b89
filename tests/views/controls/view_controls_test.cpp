// The view-mode menu, the zoom menu, the title and the calendar of the toolbar, each hosted by a real
// toolbar item over a stand-in view: what they show, what a click or a choice does to the view, and how
// they follow the view's changes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "view_controls_fixture.h"
#include "views/controls/toolbar_calendar.h"
#include "views/controls/toolbar_title.h"
#include "views/controls/toolbar_viewmode_menu.h"
#include "views/controls/toolbar_zoom_menu.h"
#include "views/glue/interface_calendar.h"
#include "views/support/contained_view.h"
#include "views/toolbars/toolbar_caption.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::ToolbarCalendarComponent;
using views::ToolbarPatcherviewModeMenuComponent;
using views::ToolbarTitleComponent;
using views::ToolbarViewZoomMenuComponent;

// The menu as its entries' names, a separator as "-", a marked entry with a "*" after it.
std::vector<std::string> shown(const views::BasicMenu &menu)
{
    // Separators take up an index too, so the position in this list is the index that getSelection
    // and setSelection use. A selection of -1 equals no index, so a menu without a choice lists no
    // "*".
    std::vector<std::string> names;
    for (size_t i = 0; i < menu.getItems().size(); ++i) {
        const views::MenuItem &entry = menu.getItems()[i];
        const bool marked = static_cast<int64_t>(i) == menu.getSelection();
        names.push_back(entry.separator ? "-" : entry.name + (marked ? "*" : ""));
    }
    return names;
}

using ViewModeMenu = ViewControlsTest;

// The fixture's layouts vector stays empty here, which is what makes the click switch the mode at
// once instead of opening a menu.
TEST_F(ViewModeMenu, WithoutLayoutsAClickSwitchesPresentationAndTheIconFollowsIt)
{
    auto *button = hosted<ToolbarPatcherviewModeMenuComponent>("toolbarpatcherviewmode");
    ASSERT_NE(button, nullptr);
    // The view has to start with presentation 0: the first click makes it 1 and the second 0
    // again. The context click after the loop therefore starts from 0 and must end at 1.
    for (char expected : {1, 0}) {
        button->mouseDown(click(*button, juce::ModifierKeys::leftButtonModifier));
        EXPECT_EQ(view->presentation, expected);
        EXPECT_EQ(button->getLayoutCount(), 0);
        EXPECT_FALSE(button->showsLayoutIcon());
        EXPECT_EQ(button->isHighlighted(), expected == 1);
    }
    button->mouseDown(click(*button, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(view->presentation, 1) << "without layouts even a context click switches";
}

TEST_F(ViewModeMenu, WithLayoutsTheMenuListsThemThenTheModesAndAChoiceSetsLayoutOrMode)
{
    // makeControl gives the view the address of this vector, not a copy, so a later assignment to
    // it reaches the view without hosting the control again.
    layouts = {gensym("A"), gensym("B")};
    auto *button = hosted<ToolbarPatcherviewModeMenuComponent>("toolbarpatcherviewmode");
    ASSERT_NE(button, nullptr);
    struct Case {
        const char *layout;
        char presentation;
        std::vector<std::string> menu;
    } cases[] = {
        {"", 0, {"A", "B", "-", "Patching*", "Presentation"}},
        {"", 1, {"A", "B", "-", "Patching", "Presentation*"}},
        {"B", 1, {"A", "B*", "-", "Patching", "Presentation"}},
        {"C", 0, {"A", "B", "-", "Patching*", "Presentation"}},
    };
    // One entry at most carries the mark, and a listed layout goes before the mode: "B" with
    // presentation 1 marks only B. A name that is not in the list, such as "C", counts like the
    // empty one, and the mark falls back to the mode.
    for (const Case &c : cases) {
        view->layoutname = gensym(c.layout);
        view->presentation = c.presentation;
        button->buildMenu(static_cast<long>(layouts.size()), layouts.data());
        EXPECT_EQ(shown(*button), c.menu) << c.layout << " " << int(c.presentation);
    }

    // What each entry does when chosen (the layout count is what the click stored).
    view->layoutname = _common_symbols->s_empty;
    view->presentation = 0;
    layouts = {gensym("A"), gensym("B")};
    button->buildMenu(2, layouts.data());
    // With two layouts, 0 and 1 are A and B, 2 is the separator, 3 is Patching and 4 is
    // Presentation. State carries over from choice to choice: 1 sets B and leaves the mode at 0, 4
    // sets the mode to 1 and keeps B, 0 sets A and keeps 1, and 3 returns to 0 and keeps A.
    // Reordering the choices changes the expected values.
    struct Choice {
        int64_t index;
        const char *layout;
        char presentation;
    } choices[] = {{1, "B", 0}, {4, "B", 1}, {0, "A", 1}, {3, "A", 0}};
    for (const Choice &c : choices) {
        button->setSelection(c.index);
        button->itemSelected();
        EXPECT_EQ(std::string(view->layoutname->name), c.layout) << c.index;
        EXPECT_EQ(view->presentation, c.presentation) << c.index;
    }
    // The last choice left presentation at 0, for which a button without a layout is unlit, so the
    // highlight checked here can come only from the layout.
    EXPECT_TRUE(button->showsLayoutIcon());
    EXPECT_TRUE(button->isHighlighted()) << "a layout's icon is always lit";
}

TEST_F(ViewModeMenu, AClickWithLayoutsOpensTheMenuBelowTheButtonEvenInTheBottomToolbar)
{
    layouts = {gensym("A"), gensym("B")};
    auto *button = hosted<ToolbarPatcherviewModeMenuComponent>("toolbarpatcherviewmode");
    ASSERT_NE(button, nullptr);
    showFrame();
    const juce::Rectangle<int> shownAt = button->getScreenBounds();
    juce::Rectangle<int> menu;
    ASSERT_TRUE(withMenu([&] { button->mouseDown(click(*button, juce::ModifierKeys::leftButtonModifier)); },
                         [&](juce::Component &m) {
                             // The bounds are copied while the menu is open, because they are
                             // compared only after the return key has made the choice. The first
                             // down key lands on A and the second on B.
                             menu = m.getScreenBounds();
                             m.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
                             m.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
                             m.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
                         }));
    run_toolkit(50);
    // A menu that opened upwards would have its top edge above the button. Comparing with the
    // button's centre, not its bottom edge, leaves room for a menu that overlaps the lower half.
    EXPECT_GE(menu.getY(), shownAt.getCentreY());
    EXPECT_EQ(button->getLayoutCount(), 2);
    EXPECT_EQ(view->layoutname, gensym("B"));
    EXPECT_EQ(view->presentation, 0) << "choosing a layout leaves the mode alone";
    EXPECT_TRUE(button->showsLayoutIcon());
}

using ZoomMenu = ViewControlsTest;

TEST_F(ZoomMenu, TheButtonShowsTheZoomAsAPercentMarkingOnlyAnExactStep)
{
    auto *button = hosted<ToolbarViewZoomMenuComponent>("viewzoommenu");
    ASSERT_NE(button, nullptr);
    // The view starts at a zoom of 1, so the fourth entry is marked before anything is set.
    EXPECT_EQ(shown(*button), (std::vector<std::string>{"25%", "50%", "75%", "100%*", "125%", "150%", "200%",
                                                        "300%", "400%"}));
    struct Case {
        double zoom;
        const char *text;
        int64_t selection;
    } cases[] = {{1.25, "125%", 4}, {1.1, "110%", -1}, {0.333, "33%", -1}, {0.8, "80%", -1}, {4.0, "400%", 8}};
    // The text is the rounded percent whether or not the menu has such an entry: 0.333 shows "33%"
    // and selects nothing, while 1.25 matches entry 4 and selects it.
    for (const Case &c : cases) {
        // The zoom is set through the attribute because a plain write to the field would run no
        // code that could tell the button of the change.
        object_attr_setfloat(view, gensym("zoomfactor"), c.zoom);
        EXPECT_EQ(button->getShownText(), c.text) << c.zoom;
        EXPECT_EQ(button->getSelection(), c.selection) << c.zoom;
    }
}

TEST_F(ZoomMenu, AChoiceZoomsTheViewOfTheItemsWindowAndTheButtonHearsIt)
{
    auto *button = hosted<ToolbarViewZoomMenuComponent>("viewzoommenu");
    ASSERT_NE(button, nullptr);
    // Index 6 is "200%", hence the zoom of 2.0. The text checked last must follow from the view's
    // change, as setSelection and itemSelected are the only calls made on the button.
    button->setSelection(6);
    button->itemSelected();
    EXPECT_DOUBLE_EQ(view->zoomfactor, 2.0);
    EXPECT_EQ(button->getShownText(), "200%");
}

using TitleControl = ViewControlsTest;

// Records the font (name and style) each glyph is drawn in, glyphs drawn in a row in one font counted.
class FontRecorder : public juce::LowLevelGraphicsSoftwareRenderer {
public:
    explicit FontRecorder(const juce::Image &image) : juce::LowLevelGraphicsSoftwareRenderer(image) {}
    // Both the expected fonts and the recorded ones pass through this function, so they compare as
    // equal strings whatever typeface the system supplies.
    static juce::String describe(const juce::Font &font)
    {
        return font.getTypefaceName() + "/" + font.getTypefaceStyle();
    }
    void setFont(const juce::Font &font) override
    {
        current = describe(font);
        juce::LowLevelGraphicsSoftwareRenderer::setFont(font);
    }
    void drawGlyph(int glyph, const juce::AffineTransform &t) override
    {
        // A new run starts only when the font differs from the last run's, so several words in one
        // font add up in one entry. Each glyph still goes to the base class, which draws it as
        // usual.
        if (runs.empty() || runs.back().first != current)
            runs.push_back({current, 0});
        ++runs.back().second;
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph(glyph, t);
    }
    juce::String current;
    std::vector<std::pair<juce::String, int>> runs;
};

TEST_F(TitleControl, EverythingBeforeTheLastBlankIsBoldAndTheLastWordLight)
{
    auto *title = hosted<ToolbarTitleComponent>("toolbartitle", nullptr, 300);
    ASSERT_NE(title, nullptr);
    title->setSize(300, 30);
    const juce::String bold = FontRecorder::describe(ToolbarTitleComponent::titleFont(true)),
                       light = FontRecorder::describe(ToolbarTitleComponent::titleFont(false));
    // If both fonts resolved to the same typeface and style, the bold and light runs would merge
    // into one and the cases below could not tell them apart.
    ASSERT_NE(bold, light);
    struct Case {
        const char *title;
        std::vector<std::pair<juce::String, int>> runs;
    } cases[] = {
        {"Big Patch", {{bold, 3}, {light, 5}}},
        {"one two three", {{bold, 6}, {light, 5}}},
        {"Single", {{bold, 6}}},
    };
    // The counts are of letters, without the blanks: "one two three" gives 3 + 3 = 6 bold glyphs
    // and 5 light ones. A title without a blank is all bold.
    for (const Case &c : cases) {
        view->title = gensym(c.title);
        juce::Image image(juce::Image::ARGB, 300, 30, true);
        FontRecorder recorder(image);
        juce::Graphics g(recorder);
        title->paint(g);
        EXPECT_EQ(recorder.runs, c.runs) << c.title;
    }
    // The blank at the split stays with the bold part, so the two parts joined give the whole
    // title again.
    EXPECT_EQ(ToolbarTitleComponent::splitTitle("a b c"), std::make_pair(juce::String("a b "), juce::String("c")));
}

using CalendarControl = ViewControlsTest;

TEST_F(CalendarControl, AMonthFillsItsGridFromTheLocalesFirstWeekday)
{
    // August 2026 has 31 days and begins on a Saturday; February 2026 has 28 and begins on a Sunday.
    struct Case {
        int year, month;
        // 1 stands for a week that begins on Sunday and 2 for one that begins on Monday, so the
        // same Saturday falls in column 6 or in column 5.
        long firstWeekday;
        int firstColumn;
        juce::Point<int> dayOne, lastDay;
    } cases[] = {
        {2026, 8, 1, 6, {6, 0}, {1, 5}},
        {2026, 8, 2, 5, {5, 0}, {0, 5}},
        {2026, 2, 1, 0, {0, 0}, {6, 3}},
        {2026, 2, 2, 6, {6, 0}, {5, 4}},
    };
    for (const Case &c : cases) {
        long first = 0, previous = 0, length = 0;
        calendargrid_firstdayofmonth(c.year, c.month, &first, &previous, &length);
        const int column = ToolbarCalendarComponent::firstColumn(c.year, c.month, c.firstWeekday);
        EXPECT_EQ(column, c.firstColumn) << c.month << " " << c.firstWeekday;
        // A day's cell is counted on from the first column: with August starting in column 6, day
        // 31 has index 6 + 30 = 36, which is column 1 of row 5 (36 = 5 * 7 + 1).
        EXPECT_EQ(ToolbarCalendarComponent::dayCell(column, 1), c.dayOne) << c.month << " " << c.firstWeekday;
        EXPECT_EQ(ToolbarCalendarComponent::dayCell(column, static_cast<int>(length)), c.lastDay)
            << c.month << " " << c.firstWeekday;
    }
    long first = 0, previous = 0, length = 0;
    calendargrid_firstdayofmonth(2024, 3, &first, &previous, &length);
    EXPECT_EQ(std::make_pair(previous, length), std::make_pair(29L, 31L)) << "a leap year's February";
    // The length still holds 31 from the call before, so the 0 expected next shows that a month
    // out of range overwrites it.
    calendargrid_firstdayofmonth(2024, 13, &first, &previous, &length);
    EXPECT_EQ(length, 0);
}

TEST_F(CalendarControl, ThePaintedGridHasADotPerDayInItsCellOnlyAndTodaysIsFainter)
{
    auto *calendar = hosted<ToolbarCalendarComponent>("toolbarcalendar", nullptr, 40);
    ASSERT_NE(calendar, nullptr);
    calendar->setSize(40, 30);
    const int cx = 20, cy = 15, today = 12;
    for (long firstWeekday : {1L, 2L}) {
        // The image starts out fully transparent, so any alpha above 0 at a sampled point was
        // painted by the calendar.
        juce::Image image(juce::Image::ARGB, 40, 30, true);
        juce::Graphics g(image);
        // Year, month, day and first weekday are all passed in, so the result does not depend on
        // the date or locale of the machine running the test.
        calendar->paintMonth(g, 2026, 8, today, firstWeekday);
        const int firstColumn = firstWeekday == 1 ? 6 : 5;
        int filled = 0;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 7; ++column) {
                // With the first column at 6, row 0 column 6 gives index 0, day 1, and row 5
                // column 1 gives 30, day 31. Cells before and after the month fall outside 0 to 30
                // and must stay empty.
                const int index = row * 7 + column - firstColumn;
                const bool isDay = index >= 0 && index < 31;
                // Dots lie 3 pixels apart across and 4 down, from 10 left of and 9 above the
                // centre, so the samples run from (10, 6) to (28, 26).
                const juce::Colour cell = image.getPixelAt(cx - 10 + 3 * column, cy - 9 + 4 * row);
                EXPECT_EQ(cell.getAlpha() > 0, isDay) << firstWeekday << " row " << row << " column " << column;
                filled += cell.getAlpha() > 0;
                // In an inactive window today's dot is the others' colour at 0.8 opacity.
                if (isDay) {
                    // 204 is 0.8 of 255.
                    EXPECT_EQ(cell.getAlpha(), index + 1 == today ? 204 : 255) << "day " << index + 1;
                }
            }
        EXPECT_EQ(filled, 31);
    }
}

TEST_F(CalendarControl, AClickAsksForTheCalendarWindowButAContextOrOptionClickDoesNot)
{
    auto *calendar = hosted<ToolbarCalendarComponent>("toolbarcalendar", nullptr, 40);
    ASSERT_NE(calendar, nullptr);
    struct Case {
        juce::ModifierKeys mods;
        size_t errors;
    } cases[] = {
        {juce::ModifierKeys::rightButtonModifier, 0},
        {juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier, 0},
        {juce::ModifierKeys::leftButtonModifier, 1},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so that the size counts only the errors of this one click.
        clear_console();
        calendar->mouseDown(click(*calendar, c.mods));
        EXPECT_EQ(console().size(), c.errors) << c.mods.getRawFlags();
    }
    // This reads what the last case left in the console, so the plain click has to stay last in
    // the table.
    EXPECT_EQ(console().at(0).text, "this build has no calendar window");
}

}  // namespace
}  // namespace vorl::test
