// color_cell_test.cpp: the table's colour cell: a translucent colour over black and white halves, the
// swatch's width, drags (none for a fill, one per press for a colour), the popup not reopened by the
// click that closed it, theme colours offered for a 5-atom value and reported once chosen, and the
// well and proxy freed with their cell however often the table is rebuilt.
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

#include "desktop/desktop.h"
#include "kernel/object/object_test_support.h"
#include "patcher/jpatcher_class.h"
#include "support/graphics/display_environment.h"
#include "graphics/drag/jdrag_content.h"
#include "support/graphics/peer_mouse.h"
#include "table_fixture.h"
#include "views/colorpanel/colorpopup.h"
#include "views/colorpanel/colorwell.h"
#include "views/dataview/click_screen.h"
#include "views/dataview/color_cell.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

using Strings = std::vector<std::string>;

// A parent that lets its children drag, counting the drags begun.
struct DragParent final : juce::Component, juce::DragAndDropContainer {
    // JUCE calls this as a drag begins, so the count shows how many drags a series of mouse events
    // really started.
    void dragOperationStarted(const juce::DragAndDropTarget::SourceDetails &) override { ++started; }
    int started = 0;
};

// Tests build a one-row table with cellWith, act on its colour cell and read what the table
// reported. A real patcher stands behind the view because a cell's colour well is made as a box in
// it, which lets boxes() reveal wells that were not freed.
class ColorCell : public TableViewTest {
protected:
    void SetUp() override
    {
        TableViewTest::SetUp();
        // The object system and the classes have to be up before the patcher below can be created
        // by class name.
        objects_up();
        jpatcher_initclass();
        colorwell_initclass();
        colorpopup_initclass();
        patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
        reinterpret_cast<TablePatcherView *>(patcherviews[0])->patcher = patcher;
    }
    void TearDown() override
    {
        // The view is a child of this parent, so the parent goes first. The patcher is freed after
        // the base has taken down the view, whose cells may still have wells in it.
        parent.reset();
        TableViewTest::TearDown();
        object_free(patcher);
        graphics::panels_shutdown();
    }
    // The colour cell of row 1 with the value given, in a view width wide.
    views::ColorCustomComponent *cellWith(const char *value, int width = 300, bool window = false)
    {
        c = column("c", width);
        jdataview_addrow(dv, row(1));
        tables().kinds[{"c", 1}] = {cellkind_color, 0};
        // A null value leaves the row without an entry, and an entry is stored before the view is
        // shown so that the new cell can read it.
        if (value)
            tables().values[{"c", 1}] = value;
        show(0, window, width + 20);
        return cell();
    }
    views::ColorCustomComponent *cell()
    {
        // The list is brought up to date before it is asked for the cell, since changed rows can
        // replace the cell components. A pointer from an earlier call may then be stale, so ask
        // again after a change of rows.
        shown[0]->getListBox()->updateContent();
        return dynamic_cast<views::ColorCustomComponent *>(shown[0]->getListBox()->getSectionCellComponent(
            first(), static_cast<int>(jcolumn_getid(c)), 0));
    }
    // The view inside a parent that lets it drag, on the desktop.
    void showInDragParent()
    {
        // The parent goes on the desktop because the mouse events are sent through a window peer,
        // and a drag needs a container above the cell.
        parent = std::make_unique<DragParent>();
        parent->setBounds(100, 100, 400, 200);
        parent->addAndMakeVisible(*shown[0]);
        shown[0]->setTopLeftPosition(0, 0);
        parent->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        parent->setVisible(true);
        // Running the message loop briefly lets the window appear before events are sent to it.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    }
    // One press at the cell's middle, dragged 20 px in two steps, then released.
    void pressAndDrag(views::ColorCustomComponent &on)
    {
        juce::ComponentPeer *peer = parent->getPeer();
        // The cell's centre is converted to the parent's coordinates, which are those its peer
        // expects.
        const juce::Point<float> at = parent->getLocalPoint(&on, on.getLocalBounds().getCentre().toFloat());
        const juce::ModifierKeys held(juce::ModifierKeys::leftButtonModifier);
        // The steps are a press at 0, moves to 10 and 20 with the button held, and a release at 20
        // with no button. Each event gets a later time than the one before.
        for (auto [step, mods] : {std::pair{0.0f, held}, {10.0f, held}, {20.0f, held}, {20.0f, juce::ModifierKeys()}})
            send_mouse_through_peer(*peer, at.translated(step, 0), mods, ++time);
        // A drag that found no target slides its image back before the next can begin.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(400);
    }
    long boxes() const { return jpatcher_get_count(patcher); }

    object *patcher = nullptr;
    t_jcolumn *c = nullptr;
    std::unique_ptr<DragParent> parent;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F(ColorCell, ATranslucentColourShowsOverBlackUpperLeftAndOverWhiteLowerRight)
{
    views::ColorCustomComponent *cell = cellWith("1. 0. 0. 0.5");
    ASSERT_NE(cell, nullptr);
    // Half-transparent red gives about (128, 0, 0) over black and about (255, 127, 127) over
    // white, so the two halves are easy to tell apart.
    const juce::Colour overBlack = juce::Colours::black.overlaidWith(juce::Colours::red.withAlpha(0.5f));
    const juce::Colour overWhite = juce::Colours::white.overlaidWith(juce::Colours::red.withAlpha(0.5f));
    // A narrow cell too: its gradient would be shorter than a pixel.
    for (int width : {300, 50}) {
        cell->setSize(width, 18);
        const juce::Image painted = cell->createComponentSnapshot(cell->getLocalBounds());
        const juce::Rectangle<float> swatch = cell->swatchBounds();
        // The samples lie a sixth of the width in from each end and 2 px from the top or bottom
        // edge, clear of the rounded ends and the dividing line. A 300 px cell has a 180 px swatch
        // and an inset of 30; a 50 px cell has 42 and 7.
        const int inset = static_cast<int>(swatch.getWidth() / 6);
        const juce::Colour upperLeft =
            painted.getPixelAt(static_cast<int>(swatch.getX()) + inset, static_cast<int>(swatch.getY() + 2));
        const juce::Colour lowerRight =
            painted.getPixelAt(static_cast<int>(swatch.getRight()) - inset, static_cast<int>(swatch.getBottom() - 2));
        // Each channel may differ by 3, which allows for rounding when the colours are blended.
        for (auto [seen, wanted] : {std::pair{upperLeft, overBlack}, {lowerRight, overWhite}}) {
            EXPECT_NEAR(seen.getRed(), wanted.getRed(), 3) << width;
            EXPECT_NEAR(seen.getGreen(), wanted.getGreen(), 3) << width;
            EXPECT_NEAR(seen.getBlue(), wanted.getBlue(), 3) << width;
        }
    }
}

TEST_F(ColorCell, AnOpaqueColourFillsTheRoundedSwatchAndNothingOutsideIt)
{
    views::ColorCustomComponent *cell = cellWith("0. 0. 1. 1.");
    ASSERT_NE(cell, nullptr);
    // Painting twice shows that the first paint leaves nothing behind that changes the second.
    for (int paints = 0; paints < 2; ++paints) {
        const juce::Image painted = cell->createComponentSnapshot(cell->getLocalBounds());
        const juce::Rectangle<float> swatch = cell->swatchBounds();
        const int middleY = static_cast<int>(swatch.getCentreY());
        // The ends are rounded with half the height as radius, so one radius in from either end
        // the swatch is at full height.
        const int radius = static_cast<int>(swatch.getHeight() / 2);
        for (int x : {static_cast<int>(swatch.getX()) + radius, static_cast<int>(swatch.getCentreX()),
                      static_cast<int>(swatch.getRight()) - radius})
            EXPECT_EQ(painted.getPixelAt(x, middleY), juce::Colours::blue) << x << " paint " << paints;
        EXPECT_TRUE(painted.getPixelAt(static_cast<int>(swatch.getX()), static_cast<int>(swatch.getY())).isTransparent());
        // The right edge is exclusive, so the last pixel column of the swatch is one to its left.
        EXPECT_TRUE(painted.getPixelAt(static_cast<int>(swatch.getRight()) - 1, static_cast<int>(swatch.getY()))
                        .isTransparent());
    }
}

TEST_F(ColorCell, TheSwatchIsTheCellLessEightPixelsUpTo180)
{
    struct Case {
        int cellWidth;
        float swatchWidth;
    };
    // Both sides of the limit are covered: 188 less 8 is exactly 180, 187 gives 179, and 300 would
    // give 292 but is held at 180.
    const Case cases[] = {{300, 180}, {188, 180}, {187, 179}, {100, 92}};
    views::ColorCustomComponent *cell = cellWith("0. 0. 1.");
    ASSERT_NE(cell, nullptr);
    for (const Case &each : cases) {
        cell->setSize(each.cellWidth, 20);
        // The 8 px are split into 4 on each side, and a cell 20 high leaves 3 above and below a
        // swatch of 14.
        EXPECT_EQ(cell->swatchBounds(), juce::Rectangle<float>(4, 3, each.swatchWidth, 14)) << each.cellWidth;
    }
}

TEST_F(ColorCell, TheValuesFormsSetTheModeAndOtherCountsChangeNothing)
{
    struct Case {
        const char *value;
        int mode;
        juce::uint32 argb;
    };
    // Three or four atoms give mode 0, with full alpha when it is left out, and five give mode 1.
    // In the long form the atom after the name chooses the colour: 1 shows the second set of four,
    // here black, and 0 the first, here yellow. Two atoms are ignored, so the last case keeps the
    // mode and yellow of the case before it, and the order of these cases matters.
    const Case cases[] = {{"1. 0. 0.", 0, 0xffff0000},
                          {"0. 1. 0. 0.5", 0, 0x8000ff00},
                          {"0. 0. 1. 1. 0", 1, 0xff0000ff},
                          {"1. 1. 1. 1. theme_text 1 0. 0. 0. 1. Text -1", 2, 0xff000000},
                          {"1. 1. 0. 1. theme_text 0 0. 0. 0. 1. Text -1", 2, 0xffffff00},
                          {"1. 2.", 2, 0xffffff00}};
    views::ColorCustomComponent *cell = cellWith(cases[0].value);
    ASSERT_NE(cell, nullptr);
    for (const Case &each : cases) {
        tables().values[{"c", 1}] = each.value;
        // The same cell reads each new value in turn, so whatever a value does not change carries
        // over to the next case.
        cell->setState();
        EXPECT_EQ(cell->mode, each.mode) << each.value;
        EXPECT_EQ(cell->displayedColour().getARGB(), each.argb) << each.value;
    }
}

TEST_F(ColorCell, AFillStartsNoDragAndAColourOneDragPerPress)
{
    views::ColorCustomComponent *colourCell = cellWith("0. 0. 1. 1.");
    jdataview_addrow(dv, row(2));
    tables().kinds[{"c", 2}] = {cellkind_color, 0};
    shown[0]->getListBox()->updateContent();
    auto *fillCell = dynamic_cast<views::ColorCustomComponent *>(
        shown[0]->getListBox()->getSectionCellComponent(first(), static_cast<int>(jcolumn_getid(c)), 1));
    ASSERT_NE(colourCell, nullptr);
    ASSERT_NE(fillCell, nullptr);
    // Row 2 has no value, so what the test sets stays.
    fillCell->isFill = true;
    showInDragParent();
    pressAndDrag(*fillCell);
    // The fill cell gets the very same movement as the colour cell below, so the missing drag is
    // due to isFill and not to the distance.
    EXPECT_EQ(parent->started, 0);
    pressAndDrag(*colourCell);
    // Two moves follow the press, yet one drag starts. The second press then brings the count to
    // 2, so what holds back repeats is reset between presses.
    EXPECT_EQ(parent->started, 1);
    pressAndDrag(*colourCell);
    EXPECT_EQ(parent->started, 2);
}

TEST_F(ColorCell, ADroppedColourIsReportedAndOtherDragsAreRefused)
{
    views::ColorCustomComponent *cell = cellWith("0. 0. 1. 1.");
    ASSERT_NE(cell, nullptr);
    // The drag record is one for the process: each drag is described just before it is dropped.
    struct Case {
        std::function<std::string()> describe;
        bool interested;
        Strings heard;
    };
    // The first drag carries a plain colour and the second also names a theme colour. Both are
    // reported as four atoms, since the cell's own value has four and so does not take a theme
    // name.
    const Case cases[] = {
        {[] { return std::string(jdrag_color_tostring(gensym("bgcolor"), 0, nullptr, 0, 1.0, 0.0, 0.0, 1.0)); },
         true,
         {"begin c 1", "value c 1 1. 0. 0. 1.", "end c 1"}},
        {[] {
             return std::string(
                 jdrag_color_tostring(gensym("bgcolor"), 1, gensym("vorlwindow_posttext"), 1, 0.0, 0.2, 1.0, 1.0));
         },
         true,
         {"begin c 1", "value c 1 0. 0.2 1. 1.", "end c 1"}},
        {[] { return std::string("not a drag"); }, false, {}}};
    for (const Case &each : cases) {
        const std::string description = each.describe();
        tables().heard.clear();
        const juce::DragAndDropTarget::SourceDetails details(juce::String(description), nullptr, {5, 5});
        EXPECT_EQ(cell->isInterestedInDragSource(details), each.interested) << description;
        // A drag container does not deliver to a target that showed no interest, so a refused drag
        // is not dropped here either.
        if (!each.interested)
            continue;
        // Entering turns the hover mark on and the drop has to turn it off, or the cell would stay
        // highlighted.
        cell->itemDragEnter(details);
        EXPECT_TRUE(cell->dragHover);
        cell->itemDropped(details);
        EXPECT_FALSE(cell->dragHover);
        EXPECT_EQ(heard_but_focus(), each.heard) << description;
    }
    // The name from the second drop is remembered although it was not reported, and the refused
    // drag after it left it alone.
    EXPECT_EQ(cell->dynamicName, gensym("vorlwindow_posttext"));
    EXPECT_TRUE(cell->dynamicOn);
}

TEST_F(ColorCell, AClickWithin500msOfThePopupHidingDoesNotReopenIt)
{
    views::ColorCustomComponent *cell = cellWith("0. 0. 1. 1.", 300, true);
    ASSERT_NE(cell, nullptr);
    // Opening the popup also puts a click screen over the view and records this cell as the active
    // one; the checks below cover all of that state.
    cell->mouseUp(event_at(*cell, 20, 5));
    ASSERT_TRUE(cell->popupShowing);
    ASSERT_NE(cell->popup, nullptr);
    EXPECT_NE(shown[0]->clickScreen, nullptr);
    EXPECT_EQ(shown[0]->activeColourCell, cell);
    // The message is sent by hand in place of a real closing. It marks the popup as hidden and
    // removes the click screen.
    object_method(cell->popup, gensym("panelclosing"));
    EXPECT_FALSE(cell->popupShowing);
    EXPECT_EQ(shown[0]->clickScreen, nullptr);
    // This click comes at once, well inside the 500 ms. It stands for the click that closed the
    // popup and then reached the cell, which would otherwise open it again.
    cell->mouseUp(event_at(*cell, 20, 5));
    EXPECT_FALSE(cell->popupShowing);
    // Sleeping 20 ms longer than the limit makes the next click count as a new one.
    juce::Thread::sleep(520);
    cell->mouseUp(event_at(*cell, 20, 5));
    EXPECT_TRUE(cell->popupShowing);
}

TEST_F(ColorCell, AFiveAtomValueOffersThemeColoursAndOnceOneIsChosenReportsSixAtoms)
{
    views::ColorCustomComponent *cell = cellWith("0. 0.2 1. 1. 0", 300, true);
    ASSERT_NE(cell, nullptr);
    // The popup is opened directly, without a click, so no mouse timing is involved.
    cell->popUpColourSelector();
    auto *well = reinterpret_cast<t_colorwell *>(cell->colourWell);
    auto *popup = reinterpret_cast<t_colorpopup *>(cell->popup);
    ASSERT_NE(well, nullptr);
    ASSERT_NE(popup, nullptr);
    // The fifth atom puts the cell in mode 1, which is what makes the well offer theme colours.
    EXPECT_EQ(well->dynamicenabled, 1);
    EXPECT_EQ(popup->flags & 16, 16);
    tables().heard.clear();
    // Choosing a theme colour adds its name and a 1 to the four colour atoms, which makes six.
    object_method(cell->colourWell, gensym("updatecolor_dynamic"), gensym("vorlwindow_posttext"));
    EXPECT_EQ(heard_but_focus(),
              (Strings{"begin c 1", "value c 1 0. 0.2 1. 1. vorlwindow_posttext 1", "end c 1"}));
    tables().heard.clear();
    const t_jrgba red{1.0, 0.0, 0.0, 1.0};
    // The well's colour is set before the message that announces it, so the well and the report
    // agree. A plain colour turns the last atom to 0, but the name stays and the value keeps six
    // atoms.
    object_attr_setjrgba(cell->colourWell, gensym("color"), &red);
    object_method(cell->colourWell, gensym("updatecolor"), &red);
    EXPECT_EQ(heard_but_focus(), (Strings{"begin c 1", "value c 1 1. 0. 0. 1. vorlwindow_posttext 0", "end c 1"}));
}

TEST_F(ColorCell, TheClickScreenCoversTheViewAndAClickOnItClosesThePopupAndFreesTheWell)
{
    views::ColorCustomComponent *cell = cellWith("0. 0. 1. 1.", 300, true);
    ASSERT_NE(cell, nullptr);
    // The count is taken before opening, so the well shows up as one more box and its release as a
    // return to this number.
    const long before = boxes();
    cell->popUpColourSelector();
    EXPECT_EQ(boxes(), before + 1);
    ASSERT_NE(shown[0]->clickScreen, nullptr);
    // The view is resized while the screen is up, because a screen that kept its old size would
    // leave parts of the table open to clicks.
    shown[0]->setSize(400, 260);
    EXPECT_EQ(shown[0]->clickScreen->getBounds(), shown[0]->getLocalBounds());
    // The click has to free both the popup and the well and clear the view's pointers to the
    // screen and the cell, so that none of them is left dangling.
    shown[0]->clickScreen->mouseDown(event_at(*shown[0], 5, 5));
    EXPECT_EQ(cell->popup, nullptr);
    EXPECT_EQ(cell->colourWell, nullptr);
    EXPECT_EQ(shown[0]->clickScreen, nullptr);
    EXPECT_EQ(shown[0]->activeColourCell, nullptr);
    EXPECT_EQ(boxes(), before);
}

TEST_F(ColorCell, ATableRebuiltManyTimesKeepsNoWellOrProxyOfItsFormerCells)
{
    views::ColorCustomComponent *cell = cellWith("0. 0. 1. 1.", 300, true);
    ASSERT_NE(cell, nullptr);
    cell->popUpColourSelector();
    // The baseline is taken with one popup open, since each round below also ends with one open.
    // The numbers should therefore match exactly, while a leak in each round would add 40.
    const long wells = boxes(), proxies = colorcomponentproxy_instances();
    for (int i = 0; i < 40; ++i) {
        // Clearing the rows and adding one again makes the list drop the former cell while its
        // popup is still open, which is when a well or proxy could be left behind.
        jdataview_clear(dv);
        jdataview_addrow(dv, row(1));
        shown[0]->getListBox()->updateContent();
        // The local variable hides the method of the same name and may point to a cell already
        // destroyed, so the current cell is fetched through this.
        if (views::ColorCustomComponent *again = this->cell())
            again->popUpColourSelector();
    }
    EXPECT_EQ(boxes(), wells);
    EXPECT_EQ(colorcomponentproxy_instances(), proxies);
}

}  // namespace
}  // namespace vorl::test
