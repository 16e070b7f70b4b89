// overlays_test.cpp: the components laid over a canvas: alignment guides, the circle button over a box
// (its place at each zoom, following and forgetting its box, shown and removed by the mouse, the keys
// and the modes), the circle-button area of a box, and the button that deletes a cord.
#include <gtest/gtest.h>

#include "views/box/circular_menu.h"
#include "views/overlays/alignment_guide_component.h"
#include "views/box/inspector_button_component.h"
#include "views/patchline/patchline_deleter_component.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/support/connect_fixture.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::InspectorButtonComponent;
using vorl::views::PostCircularMenu;

// Two boxes one above the other, (40, 40, 60, 22) and (40, 140, 60, 22), in an unlocked view.
class Overlays : public vorl::test::ConnectCanvas {
protected:
    // The tests go by the order of this list: index 0 is the upper box and index 1 the lower one.
    // The point (300, 250) lies on neither, so it serves as bare canvas.
    void openTwo() { open({{40, 40, 60, 22}, {40, 140, 60, 22}}, 400, 300); }
    void expectRect(const t_rect &r, t_rect want) const
    {
        EXPECT_DOUBLE_EQ(r.x, want.x);
        EXPECT_DOUBLE_EQ(r.y, want.y);
        EXPECT_DOUBLE_EQ(r.width, want.width);
        EXPECT_DOUBLE_EQ(r.height, want.height);
    }
    // Over box 0's circle area, and over its middle.
    static constexpr t_pt kOverButton{42, 51}, kMiddle{70, 51};
};

TEST_F(Overlays, AGuideStartsAtItsSmallerCornerAndIsAtLeastOneUnitEachWay)
{
    openTwo();
    // A vertical line, a horizontal one given right to left, and a single point. In the second, x
    // runs from 90 to 20, so the rectangle starts at 20 and is 70 wide, and its height of 0 is
    // raised to 1.
    const struct {
        double x1, y1, x2, y2;
        t_rect want;
    } cases[] = {
        {10, 40, 10, 90, {10, 40, 1, 50}},
        {90, 5, 20, 5, {20, 5, 70, 1}},
        {3, 3, 3, 3, {3, 3, 1, 1}},
    };
    for (const auto &c : cases) {
        vorl::views::AlignmentGuideComponent guide(pc->getZoomController(), c.x1, c.y1, c.x2, c.y2);
        expectRect(guide.getTargetBoundsCanvasRelative(), c.want);
    }
}

TEST_F(Overlays, TheCircleButtonIsEighteenPixelsAtTheBoxsLeftEdgeAtEveryZoom)
{
    openTwo();
    // The size is fixed in screen pixels, so in canvas units it is 18 divided by the zoom. The
    // button is centred on the box's middle, 40 + 22 / 2 = 51, and four fifths of it stick out to
    // the left: at zoom 1 it starts at x 25.6, at zoom 2 at 32.8.
    const struct {
        double zoom;
        t_rect want;
    } cases[] = {
        {1, {40 - 0.8 * 18, 51 - 9, 18, 18}},
        {2, {40 - 0.8 * 9, 51 - 4.5, 9, 9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zoom);
        patcherview_set_zoomfactor(view, c.zoom);
        pc->showInspectorButtonFor(viewOf(0));
        ASSERT_NE(pc->getInspectorButton(), nullptr);
        expectRect(pc->getInspectorButton()->getTargetBoundsCanvasRelative(), c.want);
        EXPECT_EQ(pc->getInspectorButton()->getParentComponent(), pc->getToolsLayer());
        // Without a button left over, the next pass shows one afresh at its own zoom.
        pc->freeInspectorButtonIfSafe();
    }
}

TEST_F(Overlays, TheButtonMarksItsBoxFollowsItAndGoesWithIt)
{
    openTwo();
    pc->showInspectorButtonFor(viewOf(0));
    InspectorButtonComponent *button = pc->getInspectorButton();
    EXPECT_TRUE(viewOf(0)->getInspectorButtonShown());
    pc->showInspectorButtonFor(viewOf(1));
    EXPECT_FALSE(viewOf(0)->getInspectorButtonShown()) << "one button at a time";
    EXPECT_TRUE(viewOf(1)->getInspectorButtonShown());
    // The pointer taken for box 0 can't be counted on after the second show, so it is read again
    // before it is used.
    button = pc->getInspectorButton();

    t_rect moved{100, 150, 60, 22};
    // The rectangle is set on the box object and nothing is called on the button, so the new place
    // shows that the button follows by itself: 100 - 14.4 = 85.6.
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(1)), &moved);
    EXPECT_DOUBLE_EQ(button->getTargetBoundsCanvasRelative().x, 100 - 0.8 * 18);

    // This has to come last, because neither box 1's view nor the button pointer may be used once
    // the box is freed. Only the canvas is asked afterwards.
    object_free(box(1));
    EXPECT_EQ(pc->getInspectorButton(), nullptr) << "the box's going takes its button";
}

TEST_F(Overlays, TheMouseOverTheCircleAreaShowsTheButtonAndAnythingElseTakesItAway)
{
    openTwo();
    // The point is 2 units inside the left edge at 40 and at the box's mid-height. kMiddle has the
    // same height, so only the distance from the edge differs between the two moves.
    move(0, kOverButton);
    ASSERT_NE(pc->getInspectorButton(), nullptr);
    EXPECT_EQ(pc->getInspectorButton()->getBox(), viewOf(0));
    move(0, kMiddle);
    EXPECT_EQ(pc->getInspectorButton(), nullptr) << "off the circle area";

    const struct {
        const char *name;
        juce::ModifierKeys mods;
    } held[] = {{"shift", juce::ModifierKeys::shiftModifier},
                {"option", juce::ModifierKeys::altModifier},
                {"command", juce::ModifierKeys::commandModifier}};
    // No button is up when the loop starts and each pass must leave none, so this checks that a
    // held key keeps the button from appearing, not that it removes one already shown.
    for (const auto &h : held) {
        move(0, kOverButton, h.mods);
        EXPECT_EQ(pc->getInspectorButton(), nullptr) << h.name;
    }

    // From here on each case moves over the circle area first, since the case before it has taken
    // the button away.
    move(0, kOverButton);
    move(-1, {300, 250});
    EXPECT_EQ(pc->getInspectorButton(), nullptr) << "a move over the canvas";

    move(0, kOverButton);
    pc->getContentComponent()->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_EQ(pc->getInspectorButton(), nullptr) << "Escape";

    move(0, kOverButton);
    press(0, kMiddle);
    release(kMiddle);
    EXPECT_EQ(pc->getInspectorButton(), nullptr) << "an editing press";

    move(0, kOverButton);
    // The lock is set as an attribute of the view, with no mouse event, and the button must still
    // go. The view stays locked for the remaining checks.
    object_attr_setlong(view, gensym("locked"), 1);
    EXPECT_EQ(pc->getInspectorButton(), nullptr) << "locking the view";
    move(0, kOverButton);
    EXPECT_EQ(pc->getInspectorButton(), nullptr) << "a locked view shows it only on a popup-menu click";
    // The point and the lock are the same as in the move before, so the right button alone makes
    // the difference.
    move(0, kOverButton, juce::ModifierKeys::rightButtonModifier);
    EXPECT_NE(pc->getInspectorButton(), nullptr) << "the popup-menu click in a locked view";
}

TEST_F(Overlays, PressingTheButtonRunsTheBoxsMenuWithTheBoxSelectedAndTheButtonGoes)
{
    openTwo();
    // This program has no "modifymenu": the menu shows nothing and the press returns at once.
    move(0, kOverButton);
    InspectorButtonComponent *button = pc->getInspectorButton();
    ASSERT_NE(button, nullptr);
    // The press goes straight to the button and ends with the button gone. The pointer must not be
    // used after this line, so the checks ask the canvas and the box's view instead.
    button->mouseDown(event(button, kOverButton, juce::ModifierKeys::leftButtonModifier, 1, false));
    EXPECT_EQ(pc->getInspectorButton(), nullptr);
    EXPECT_TRUE(viewOf(0)->isSelected());
    EXPECT_FALSE(viewOf(0)->getInspectorButtonShown());
}

TEST_F(Overlays, TheCircleAreaLiesAlongTheLeftEdgeOfBoxesEightUnitsHighOrMore)
{
    open({{40, 40, 60, 22}, {200, 40, 60, 7}, {200, 140, 60, 40}}, 400, 300);
    // For box 0 the area takes in x from 40 up to, but not including, 46. Vertically it reaches
    // 7.4 units either side of the middle at 51, from 43.6 to 58.4, and 58.4 itself is already
    // outside. The point on box 2 is at its middle too, 140 + 40 / 2 = 160.
    const struct {
        int box;
        t_pt at;
        bool over;
    } cases[] = {
        {0, {40, 51}, true},       // the box's left edge
        {0, {45.9, 51}, true},     // 6 units in
        {0, {46, 51}, false},      // past the area
        {0, {39, 51}, false},      // in the margin
        {0, {42, 43.5}, false},    // above it: 7 + 3.6 units below the view's top
        {0, {42, 44}, true},
        {0, {42, 58.4}, false},    // below it
        {1, {202, 43.5}, false},   // a box 7 high has none
        {2, {202, 160}, true},
    };
    for (const auto &c : cases) {
        vorl::views::BoxComponent *b = viewOf(c.box);
        const juce::MouseEvent e = event(b, c.at, {}, 1, false);
        // The test for the area is called directly with an event, so no button has to be shown for
        // it.
        EXPECT_EQ(PostCircularMenu::isPointOverButton(b, e), c.over) << c.box << " at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(Overlays, ReleasingOnACordDeleterRemovesTheCordAndLeavingItOnlyTheButton)
{
    openTwo();
    // The arguments go in pairs of a box and an index, box 0 first and then box 1.
    atom args[4];
    atom_setobj(args, box(0));
    atom_setlong(args + 1, 0);
    atom_setobj(args + 2, box(1));
    atom_setlong(args + 3, 0);
    object_method_typed(patcher, gensym("connect"), 4, args, nullptr);
    // The patcher had no cords before, so the first line is the new one, and a null first line
    // later means that it was removed.
    object *line = jpatcher_get_firstline(patcher);
    ASSERT_NE(line, nullptr);
    vorl::views::PatchlineComponent *cord = pc->patchlineComponentFromLine(line);
    ASSERT_NE(cord, nullptr);

    pc->showPatchlineDeleter(cord, 60, 90);
    ASSERT_NE(pc->getPatchlineDeleter(), nullptr);
    // The point given is the button's top left corner. The events below use (66, 96), 6 units in
    // each way and so inside the 13 by 13 square.
    expectRect(pc->getPatchlineDeleter()->getTargetBoundsCanvasRelative(), {60, 90, 13, 13});
    pc->getPatchlineDeleter()->mouseExit(event(pc->getPatchlineDeleter(), {66, 96}, {}, 1, false));
    EXPECT_EQ(pc->getPatchlineDeleter(), nullptr);
    EXPECT_EQ(jpatcher_get_firstline(patcher), line) << "leaving keeps the cord";

    // Leaving took the button away but kept the cord, so the same cord component can be given a
    // new button.
    pc->showPatchlineDeleter(cord, 60, 90);
    auto *deleter = pc->getPatchlineDeleter();
    deleter->mouseDown(event(deleter, {66, 96}, juce::ModifierKeys::leftButtonModifier, 1, false));
    // The press only marks the button as pressed; the cord goes on the release. After mouseUp the
    // pointer is no longer used.
    EXPECT_TRUE(deleter->isPressed());
    deleter->mouseUp(event(deleter, {66, 96}, {}, 1, false));
    EXPECT_EQ(pc->getPatchlineDeleter(), nullptr);
    EXPECT_EQ(jpatcher_get_firstline(patcher), nullptr) << "the release removes the cord";
}

}  // namespace
