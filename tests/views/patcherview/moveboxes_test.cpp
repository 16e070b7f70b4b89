// Moving and sizing boxes with the mouse: Shift keeps a drag on its main axis, a cancelled move rolls
// back as one, an Option-duplicate in presentation moves both rectangles of the copies, Shift-delete
// joins a box's source to its destinations first, a press on a group member selects the group (a double
// click singles one out), and sizing keeps aspect, fixed edges and (with Shift) scales the font. A box
// that goes mid-drag ends the move as a release would.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "patcher/boxes/jbox_geometry.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/box_sizing_component.h"
#include "views/glue/interface_clue.h"
#include "views/glue/listener_preferences.h"
#include "views/patchercomponent/patchercomponent_extract.h"
#include "views/support/connect_fixture.h"
#include "views/support/view_settings.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherComponent;
using views::SizingMode;

class MoveBoxes : public ConnectCanvas {
protected:
    // Reads the patching rectangle straight from the box's structure, whichever mode the view is
    // in; the presentation rectangle is a separate field.
    t_rect rect(int n) const { return reinterpret_cast<t_jbox *>(box(n))->patching_rect; }
    t_jbox *jbox(int n) const { return reinterpret_cast<t_jbox *>(box(n)); }
    // Selects box n alone and drags its middle by (dx, dy), released there.
    void dragBox(int n, double dx, double dy, juce::ModifierKeys mods = {})
    {
        // Taken once before the press: the box moves with the drag, so asking for its middle again
        // later would shift the points that follow.
        const t_pt m = middle(n);
        press(n, m, mods);
        drag({m.x + dx, m.y + dy}, mods);
        release({m.x + dx, m.y + dy}, mods);
    }
    // Builds count boxes with the ids obj-1, obj-2 and so on, 100 apart in x and in turn at y 20
    // and 100: the first three lie at (20, 20), (120, 100) and (220, 20). It gives only the list's
    // contents, so the caller adds the brackets.
    static std::string boxesJson(int count)
    {
        std::string boxes;
        for (int i = 0; i < count; ++i)
            boxes += std::string(i ? "," : "") + R"({"box": {"id": "obj-)" + std::to_string(i + 1) +
                     R"(", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1, "patching_rect": [)" +
                     std::to_string(20 + 100 * i) + ", " + std::to_string(20 + 80 * (i % 2)) + ", 60, 22]}}";
        return boxes;
    }
};

TEST_F(MoveBoxes, ShiftKeepsADragOnItsMainAxisUntilTheOtherGoesTen)
{
    // With Shift, 8 down beside 30 across is dropped, while 12 down is past ten and both count. 6
    // across beside 30 down is dropped the same way. Without Shift the 8 stays.
    struct Case {
        double dx, dy;
        juce::ModifierKeys mods;
        double movedX, movedY;
    };
    for (const Case c : {Case{30, 8, kShift, 30, 0}, Case{30, 12, kShift, 30, 12}, Case{6, 30, kShift, 0, 30},
                         Case{30, 8, {}, 30, 8}}) {
        open({{20, 20, 60, 22}}, 300, 200);
        dragBox(0, c.dx, c.dy, c.mods);
        EXPECT_DOUBLE_EQ(rect(0).x, 20 + c.movedX) << c.dx << "," << c.dy;
        EXPECT_DOUBLE_EQ(rect(0).y, 20 + c.movedY) << c.dx << "," << c.dy;
        EXPECT_FALSE(pc->getMovingBoxes());
        // Each case gets a fresh canvas by running the fixture's own teardown and setup. SetUp()
        // comes last in the loop, so the test framework's final TearDown() finds a fixture that is
        // set up.
        TearDown();
        SetUp();
    }
}

TEST_F(MoveBoxes, AMoveIsOneUndoStepAndACancelledOneRollsEveryStepBack)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    // The tests compare this number before and after a gesture: one more means one undo step
    // recorded, the same number none.
    const int64_t serial = undoSerial();
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    pc->getSelectedBoxes().addToSelection(viewOf(1));
    pc->beginMoveSelectedBoxes(false);
    // The offsets are measured from where the move began, not from the last step. After (10, 5),
    // (20, 10) and (30, 15) the second box is at 120 + 30 = 150; added up they would have made
    // 180.
    for (int step = 1; step <= 3; ++step)
        pc->moveBoxes(10 * step, 5 * step);
    EXPECT_DOUBLE_EQ(rect(1).x, 150);
    // True cancels: the boxes go back to where they began, not just one step back.
    pc->endMoveBoxes(true);
    EXPECT_DOUBLE_EQ(rect(0).x, 20);
    EXPECT_DOUBLE_EQ(rect(1).y, 20);
    EXPECT_EQ(undoSerial(), serial) << "nothing left to undo";
    // The start a move keeps in the view's properties must go with the move, or a later gesture
    // could begin from an old place.
    EXPECT_TRUE(viewOf(0)->getProperties().getVarPointer(PatcherComponent::PROP_START_X) == nullptr);

    // A move that is carried through after the cancelled one: 20 + 40 = 60, and exactly one step
    // more to undo.
    dragBox(0, 40, 0);
    EXPECT_DOUBLE_EQ(rect(0).x, 60);
    EXPECT_EQ(undoSerial(), serial + 1);
}

// Locking the view or showing presentation in the middle of a move or a sizing rolls it back.
TEST_F(MoveBoxes, LockingOrPresentingMidGestureRollsTheMoveOrSizingBack)
{
    // Each of the two gestures is broken off by each of the two modes, which makes four cases.
    struct Case {
        bool sizing;
        const char *mode;
    };
    for (const Case c : {Case{false, "locked"}, Case{true, "locked"}, Case{false, "presentation"},
                         Case{true, "presentation"}}) {
        open({{20, 20, 60, 22}}, 300, 200);
        const int64_t serial = undoSerial();
        pc->getSelectedBoxes().selectOnly(viewOf(0));
        if (c.sizing) {
            pc->beginSizeSelectedBoxes(true, views::SizeRight);
            // Taken to its end this would make the box 100 wide, and the move below would put it
            // at (60, 30). The checks want the starting 20 and 60 back.
            pc->sizeBoxes(40, 0);
        } else {
            pc->beginMoveSelectedBoxes(true);
            pc->moveBoxes(40, 10);
        }
        // The mode changes while the gesture is still open; no end call is made, so the view has
        // to end it by itself.
        setViewAttr(c.mode, 1);
        const std::string what = std::string(c.sizing ? "sizing, " : "move, ") + c.mode;
        EXPECT_FALSE(pc->getMovingBoxes()) << what;
        EXPECT_EQ(pc->getSizingHandle(), views::SizeNone) << what;
        EXPECT_DOUBLE_EQ(rect(0).x, 20) << what;
        EXPECT_DOUBLE_EQ(rect(0).width, 60) << what;
        EXPECT_EQ(undoSerial(), serial) << what;
        EXPECT_TRUE(viewOf(0)->getProperties().getVarPointer(PatcherComponent::PROP_START_X) == nullptr) << what;
        TearDown();
        SetUp();
    }
}

// A box that goes while it is being dragged ends the move as a release would: the other box keeps its
// new place, and the next press moves again.
TEST_F(MoveBoxes, ABoxThatGoesWhileDraggedEndsTheMoveAsAReleaseWould)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    pc->getSelectedBoxes().addToSelection(viewOf(1));
    const t_pt at = middle(0);
    press(0, at);
    // Both boxes are selected and move together, so the second one is now at 120 + 30 = 150, the
    // place it must keep.
    drag({at.x + 30, at.y});
    ASSERT_TRUE(pc->getMovingBoxes());
    // The dragged box is freed with the button still down. No release follows, so the component
    // must end the move and forget the press by itself.
    object_free(box(0));
    EXPECT_FALSE(pc->getMovingBoxes());
    EXPECT_FALSE(pc->getMouseIsDown());
    EXPECT_DOUBLE_EQ(rect(1).x, 150);
    // A new press and drag on the box that is left: 150 + 10 = 160. This would not work if the old
    // gesture were still held open.
    dragBox(1, 10, 0);
    EXPECT_DOUBLE_EQ(rect(1).x, 160);
}

TEST_F(MoveBoxes, ACordBetweenMovedBoxesTakesItsCornersAlong)
{
    openJson(R"({"patcher": {"boxes": [)" + boxesJson(2) + R"(], "lines": [{"patchline": {"source": ["obj-1", 0],
             "destination": ["obj-2", 0], "midpoints": [30, 60, 130, 60]}}]}})",
             400, 300);
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    pc->getSelectedBoxes().addToSelection(viewOf(1));
    pc->beginMoveSelectedBoxes(true);
    pc->moveBoxes(10, 20);
    pc->moveBoxes(15, 25);
    pc->endMoveBoxes(false);
    // The cord is looked up by its two ends, outlet 0 of the first box and inlet 0 of the second.
    auto *cord = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(reinterpret_cast<_jpatcher *>(patcher), jbox(0),
                                                                      0, jbox(1), 0));
    ASSERT_NE(cord, nullptr);
    ASSERT_NE(cord->trail, nullptr);
    // Four midpoint numbers make two corners. Both began at y 60 and follow the last total offset,
    // 60 + 25 = 85; adding up both steps would have given 105.
    ASSERT_EQ(cord->trail->count, 2);
    // The corners went down with the boxes (their x lines up with the iolets they lead to).
    EXPECT_DOUBLE_EQ(cord->trail->points[0].y, 85);
    EXPECT_DOUBLE_EQ(cord->trail->points[1].y, 85);
}

TEST_F(MoveBoxes, APressAndReleaseWithoutADragMovesNothingAndRecordsNothing)
{
    open({{20, 20, 60, 22}}, 300, 200);
    const int64_t serial = undoSerial();
    // A press may select the box, but without a drag there must be nothing to undo.
    press(0, middle(0));
    release(middle(0));
    EXPECT_EQ(undoSerial(), serial);
}

TEST_F(MoveBoxes, OptionDragDuplicatesOnceAndMovesTheCopy)
{
    open({{20, 20, 60, 22}}, 300, 200);
    const int64_t serial = undoSerial();
    const t_pt m = middle(0);
    // The two drags show that only the first one duplicates: the patcher ends with two boxes, not
    // three. The offsets count from the press, so the copy lies at (20 + 30, 20 + 50).
    press(0, m, kOption);
    drag({m.x + 20, m.y + 40}, kOption);
    drag({m.x + 30, m.y + 50}, kOption);
    release({m.x + 30, m.y + 50}, kOption);
    EXPECT_DOUBLE_EQ(rect(0).x, 20) << "the original stays";
    EXPECT_EQ(jpatcher_get_count(patcher), 2);
    // After the duplicate the copy is the selected box, which is how the test gets hold of it.
    ASSERT_EQ(pc->getSelectedBoxes().getNumSelected(), 1);
    auto *copy = reinterpret_cast<t_jbox *>(pc->getSelectedBoxes().getSelectedItem(0)->getObject());
    EXPECT_DOUBLE_EQ(copy->patching_rect.x, 50);
    EXPECT_DOUBLE_EQ(copy->patching_rect.y, 70);
    EXPECT_EQ(undoSerial(), serial + 1) << "one step";
}

// A drag moves the view's own rectangles only; after an Option-duplicate both rectangles of the copies
// move, each from where it was, so the copies do not lie on the originals in the other view either.
TEST_F(MoveBoxes, AfterAnOptionDuplicateTheCopiesMoveInBothViews)
{
    // The places the dragged box, or its copy, should have in both views after a drag by (30, 50),
    // beginning at (20, 20) in patching and (200, 100) in presentation.
    struct Case {
        bool presentation;
        juce::ModifierKeys mods;
        t_pt patching, presented;
    };
    // With Option both rectangles move, to (50, 70) and (230, 150), whichever view is shown.
    // Without it only the shown view's rectangle does, and the other stays at its start.
    for (const Case c : {Case{true, kOption, {50, 70}, {230, 150}}, Case{true, {}, {20, 20}, {230, 150}},
                         Case{false, kOption, {50, 70}, {230, 150}}, Case{false, {}, {50, 70}, {200, 100}}}) {
        openJson(R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1",
                 "numinlets": 2, "numoutlets": 1, "patching_rect": [20, 20, 60, 22], "presentation": 1,
                 "presentation_rect": [200, 100, 60, 22]}}]}})",
                 400, 300);
        setViewAttr("presentation", c.presentation);
        // The middle of the presentation rectangle is written out, 200 + 60 / 2 and 100 + 22 / 2,
        // since middle() is used here for the patching view only.
        const t_pt m = c.presentation ? t_pt{230, 111} : middle(0);
        press(0, m, c.mods);
        drag({m.x + 30, m.y + 50}, c.mods);
        release({m.x + 30, m.y + 50}, c.mods);
        ASSERT_EQ(pc->getSelectedBoxes().getNumSelected(), 1);
        auto *moved = reinterpret_cast<t_jbox *>(pc->getSelectedBoxes().getSelectedItem(0)->getObject());
        const std::string which = std::string(c.presentation ? "presentation" : "patching") + (c.mods.isAltDown() ? ", Option" : "");
        EXPECT_EQ(jpatcher_get_count(patcher), c.mods.isAltDown() ? 2 : 1) << which;
        EXPECT_DOUBLE_EQ(moved->patching_rect.x, c.patching.x) << which;
        EXPECT_DOUBLE_EQ(moved->patching_rect.y, c.patching.y) << which;
        EXPECT_DOUBLE_EQ(moved->presentation_rect.x, c.presented.x) << which;
        EXPECT_DOUBLE_EQ(moved->presentation_rect.y, c.presented.y) << which;
        // Where there is a copy, the original must have stayed in both views, not only in the one
        // dragged in.
        if (c.mods.isAltDown()) {
            EXPECT_DOUBLE_EQ(rect(0).x, 20) << "the original stays: " << which;
            EXPECT_DOUBLE_EQ(reinterpret_cast<t_jbox *>(box(0))->presentation_rect.x, 200) << which;
        }
        TearDown();
        SetUp();
    }
}

// obj-2 lies between obj-1 above and obj-3, obj-4 below: one cord in at inlet 0, two out of outlet 0.
constexpr char kThroughBox[] = R"({"patcher": {"boxes": [
  {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [20, 20, 60, 22]}},
  {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [20, 100, 60, 22]}},
  {"box": {"id": "obj-3", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [20, 200, 60, 22]}},
  {"box": {"id": "obj-4", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [120, 200, 60, 22]}}],
 "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0], "color": [0, 0, 1, 1]}},
           {"patchline": {"source": ["obj-2", 0], "destination": ["obj-3", 0]}},
           {"patchline": {"source": ["obj-2", 0], "destination": ["obj-4", 1]}}]}})";

TEST_F(MoveBoxes, ShiftDeleteJoinsTheSourceToBothDestinationsFirst)
{
    openJson(kThroughBox, 300, 300);
    ASSERT_TRUE(views::canBoxBeExtracted(patcher, box(1)));
    // Kept as pointers from before the deletion, because afterwards the patcher has one box fewer
    // and the cords are looked up by box.
    object *first = box(0), *third = box(2), *fourth = box(3);
    pc->getSelectedBoxes().selectOnly(viewOf(1));
    // deleteSelection() takes no modifiers and goes by the current ones, which are global to the
    // process. They are therefore set just round the call and cleared again before anything else
    // runs.
    juce::ModifierKeys::currentModifiers = kShift;
    const int64_t serial = undoSerial();
    pc->deleteSelection();
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_EQ(jpatcher_get_count(patcher), 3);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    // The new cords leave from outlet 0 of obj-1 and end where the old ones did: inlet 0 of obj-3
    // and, below, inlet 1 of obj-4.
    EXPECT_NE(jpatcher_getpatchline(p, reinterpret_cast<t_jbox *>(first), 0, reinterpret_cast<t_jbox *>(third), 0),
              nullptr);
    EXPECT_NE(jpatcher_getpatchline(p, reinterpret_cast<t_jbox *>(first), 0, reinterpret_cast<t_jbox *>(fourth), 1),
              nullptr);
    EXPECT_EQ(undoSerial(), serial + 1) << "one step";
}

TEST_F(MoveBoxes, WithoutShiftADeleteOnlyRemovesAndABoxWithACordAtInletOneCannotBeExtracted)
{
    // The same patcher and the same box as in the test before, but with no Shift held: three boxes
    // are left and no cords take the place of the removed ones.
    openJson(kThroughBox, 300, 300);
    pc->getSelectedBoxes().selectOnly(viewOf(1));
    pc->deleteSelection();
    EXPECT_EQ(jpatcher_get_count(patcher), 3);
    EXPECT_FALSE(connected(0, 0, 1, 0) || connected(0, 0, 2, 0)) << "obj-1 joined to nothing";
    TearDown();
    SetUp();
    openJson(kThroughBox, 300, 300);
    // A cord coming in is not enough, it has to reach inlet 0. The one into obj-4 ends at inlet 1,
    // and obj-1 has none at all.
    EXPECT_FALSE(views::canBoxBeExtracted(patcher, box(3))) << "only a cord in, at inlet 1";
    EXPECT_FALSE(views::canBoxBeExtracted(patcher, box(0))) << "no cord in";
}

TEST_F(MoveBoxes, APressOnAGroupMemberSelectsTheGroupUntilOneIsSingledOut)
{
    // The group holds the first two boxes only; the third is there to show that the selection
    // stops at the group's edge.
    openJson(R"({"patcher": {"boxes": [)" + boxesJson(3) + R"(], "boxgroups": [{"boxes": ["obj-1", "obj-2"]}]}})", 400,
             200);
    press(0, middle(0));
    release(middle(0));
    EXPECT_TRUE(viewOf(0)->isSelected());
    EXPECT_TRUE(viewOf(1)->isSelected()) << "the whole group";
    EXPECT_FALSE(viewOf(2)->isSelected());
    // The selection is emptied, so what is selected after the next press comes from that press
    // alone.
    pc->deselectAll(views::PatcherComponentSelectionBoxes);
    // Sets directly the state a double click on a member brings about, which the next test reaches
    // with the mouse.
    pc->setGroupIndividualSelection(viewOf(0));
    press(1, middle(1));
    release(middle(1));
    EXPECT_TRUE(viewOf(1)->isSelected());
    EXPECT_FALSE(viewOf(0)->isSelected()) << "a member singled out: only the one pressed";
}

// A double click on a member singles it out (the group's other members lose the selection); a press on
// another member then selects only that one, and a click on the canvas puts the group back together.
TEST_F(MoveBoxes, ADoubleClickSinglesOutAGroupMemberUntilTheCanvasIsClicked)
{
    openJson(R"({"patcher": {"boxes": [)" + boxesJson(3) + R"(], "boxgroups": [{"boxes": ["obj-1", "obj-2"]}]}})", 400,
             200);
    // Tells for the three boxes, in order, whether each is selected, so one comparison covers the
    // group and the box outside it.
    const auto selected = [this] {
        std::vector<bool> on;
        for (int n = 0; n < 3; ++n)
            on.push_back(viewOf(n)->isSelected());
        return on;
    };
    press(0, middle(0));
    release(middle(0));
    ASSERT_EQ(selected(), (std::vector<bool>{true, true, false}));
    pc->mouseDoubleClick(event(viewOf(0), middle(0), {}, 2, false), viewOf(0));
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false})) << "the member double-clicked alone";
    EXPECT_EQ(pc->getGroupIndividualSelection(), viewOf(0));
    press(1, middle(1));
    release(middle(1));
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false})) << "another member, alone";
    // The index -1 presses on no box. (350, 150) is clear of all three, so this is a click on the
    // bare canvas, which ends the singling out.
    press(-1, {350, 150});
    release({350, 150});
    press(0, middle(0));
    release(middle(0));
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, false})) << "after a canvas click, the whole group";
}

TEST_F(MoveBoxes, AGrowYBoxSizedByItsRightEdgeScalesItsHeightCentred)
{
    // The box is 40 by 20. Its right edge goes out by 40, which doubles the width, so the height
    // doubles to 40 as well. The 20 gained are shared above and below, which takes y from 20 to
    // 10, while the left edge stays.
    open({{20, 20, 40, 20}}, 300, 200);
    jbox(0)->growy = 1;
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    pc->beginSizeSelectedBoxes(true, views::SizeRight);
    pc->sizeBoxes(40, 0);
    pc->endSizeBoxes();
    EXPECT_DOUBLE_EQ(rect(0).width, 80);
    EXPECT_DOUBLE_EQ(rect(0).height, 40);
    EXPECT_DOUBLE_EQ(rect(0).y, 10) << "centred";
    EXPECT_DOUBLE_EQ(rect(0).x, 20);
}

// A box freed while several are sized leaves each other box its own start and way of growing.
TEST_F(MoveBoxes, ABoxFreedWhileSeveralAreSizedLeavesTheOthersTheirOwnStarts)
{
    // The three widths differ, so a start taken from the wrong box would show in the result.
    open({{20, 20, 40, 20}, {20, 60, 50, 20}, {20, 100, 60, 20}}, 300, 200);
    jbox(2)->growy = 1;
    for (int n : {0, 1, 2})
        pc->getSelectedBoxes().addToSelection(viewOf(n));
    pc->beginSizeSelectedBoxes(true, views::SizeRight);
    pc->sizeBoxes(10, 0);
    // Freed between two steps of one sizing, when the starts of all three boxes have already been
    // taken.
    object_free(box(1));
    pc->sizeBoxes(20, 0);
    pc->endSizeBoxes();
    // The offset is a total again: 40 + 20 = 60. This box does not grow in height, so it keeps its
    // 20.
    EXPECT_DOUBLE_EQ(rect(0).width, 60);
    EXPECT_DOUBLE_EQ(rect(0).height, 20);
    // Its start of 60 gives 80; with the freed box's 50 it would have been 70.
    EXPECT_DOUBLE_EQ(rect(2).width, 80) << "its own start, not the freed box's";
    EXPECT_GT(rect(2).height, 20) << "its own growth";
}

TEST_F(MoveBoxes, ABoxThatRefusesASizeFromTheLeftKeepsItsRightEdge)
{
    static symbol *const patching_size = gensym("patching_size"), *const min = gensym("min");
    open({{100, 20, 80, 22}}, 300, 200);
    // The smallest size allowed, as width and height: 40 wide, with 0 for the height.
    atom limit[2];
    atom_setfloat(limit, 40);
    atom_setfloat(limit + 1, 0);
    ASSERT_EQ(object_attr_attr_setvalueof(box(0), patching_size, min, 2, limit), 0);
    // A view inside a plain component leaves the boxes' sizing deferred, as for a patcher not shown.
    jbox(0)->boxstate &= static_cast<uint8_t>(~JBOX_STATE_DEFERSIZING);
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    pc->beginSizeSelectedBoxes(true, views::SizeLeft);
    // The left edge goes 60 to the right, which asks for a width of 80 - 60 = 20. The box holds at
    // 40, so its left edge has to stop at 140 for the right one to stay at 180. Placing it by the
    // width asked for would push the box to the right.
    pc->sizeBoxes(60, 0);
    pc->endSizeBoxes();
    atom_setfloat(limit, 0);
    object_attr_attr_setvalueof(box(0), patching_size, min, 2, limit);
    EXPECT_DOUBLE_EQ(rect(0).width, 40) << "sized to 20, held at 40";
    EXPECT_DOUBLE_EQ(rect(0).x + rect(0).width, 180) << "the right edge stays";
}

TEST_F(MoveBoxes, ShiftSizingAFixedHeightBoxScalesItsFontAndReleasingShiftRestoresIt)
{
    open({{20, 20, 60, 22}}, 300, 200);
    const double font = jbox_get_fontsize(jbox(0));
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    pc->beginSizeSelectedBoxes(true, views::SizeBottomRight);
    // sizeBoxes() is given only an offset and looks at the current modifiers at every step, so
    // Shift can be pressed or let go in the middle of one sizing.
    juce::ModifierKeys::currentModifiers = kShift;
    // The offset is the box's own size, so both sides are asked to double. The check wants a font
    // clearly larger than 1.5 times the old one, not an exact size.
    pc->sizeBoxes(60, 22);
    EXPECT_GT(jbox_get_fontsize(jbox(0)), font * 1.5);
    juce::ModifierKeys::currentModifiers = {};
    // The same offset once more, now without Shift. The font must return to exactly what it was,
    // so it has to come from the start of the sizing and not be scaled back from the larger one.
    pc->sizeBoxes(60, 22);
    EXPECT_DOUBLE_EQ(jbox_get_fontsize(jbox(0)), font);
    pc->endSizeBoxes();
}

TEST_F(MoveBoxes, TheAspectConstraintMovesTheEdgeOnTheDraggedCornersSide)
{
    // The starting rectangle is twice as wide as it is high, and each result except the one for
    // SizeMove must keep that ratio.
    const t_rect start{0, 0, 100, 50};
    struct Case {
        SizingMode mode;
        // The edges as the drag alone would put them, and after them the edges once the ratio is
        // applied.
        double left, top, right, bottom;
        double wantLeft, wantTop, wantRight, wantBottom;
    };
    // Sizing by one edge shares the change on the other axis: bottom at 100 asks for a width of
    // 200, laid about the middle 50 as -50 to 150. At a corner the opposite corner stays: left at
    // -100 makes the height 100, so the top goes to -50 and the bottom stays at 50. SizeMove
    // changes nothing.
    for (const Case &c : {
             // The right edge dragged 100 further: twice as wide, the height doubled about the middle.
             Case{views::SizeRight, 0, 0, 200, 50, 0, -25, 200, 75},
             Case{views::SizeBottom, 0, 0, 100, 100, -50, 0, 150, 100},
             // Dragged mostly right: the bottom follows the width.
             Case{views::SizeBottomRight, 0, 0, 200, 60, 0, 0, 200, 100},
             // Dragged mostly down: the right follows the height.
             Case{views::SizeBottomRight, 0, 0, 110, 100, 0, 0, 200, 100},
             Case{views::SizeTopLeft, -100, 0, 100, 50, -100, -50, 100, 50},
             Case{views::SizeMove, 5, 6, 7, 8, 5, 6, 7, 8},
         }) {
        double l = c.left, t = c.top, r = c.right, b = c.bottom;
        // The four edges go in by reference and are changed in place, so the case's own numbers
        // are copied first.
        PatcherComponent::constrainAspectRatio(c.mode, l, t, r, b, start);
        EXPECT_DOUBLE_EQ(l, c.wantLeft) << c.mode;
        EXPECT_DOUBLE_EQ(t, c.wantTop) << c.mode;
        EXPECT_DOUBLE_EQ(r, c.wantRight) << c.mode;
        EXPECT_DOUBLE_EQ(b, c.wantBottom) << c.mode;
    }
}

TEST_F(MoveBoxes, DraggingASizingHandleSizesTheBoxAsOneStepAndAClickRecordsNothing)
{
    open({{20, 20, 60, 22}}, 300, 200);
    const int64_t serial = undoSerial();
    // A click selects the box, which is what gives it handles.
    press(0, middle(0));
    release(middle(0));
    const auto handles = pc->getBoxSizingComponents();
    ASSERT_EQ(handles.size(), 4u) << "a text box: an edge handle at each corner";
    // The third handle sizes by the right edge and is the one dragged below; the next line makes
    // sure of that before the test relies on it.
    views::BoxSizingComponent *right = handles[2];
    ASSERT_EQ(right->getActionMode(), views::SizeRight);
    // Builds an event on the handle from a canvas point. The handle follows the box's edge while
    // it is dragged, so its local coordinates are worked out anew for each event. The place of the
    // press stays (80, 42), the box's lower right corner at 20 + 60 and 20 + 22.
    const auto at = [&](double x, double y, bool dragged) {
        const juce::Point<float> p = right->getLocalPoint(pc->getContentComponent(), content({x, y}));
        const juce::Time now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p,
                                juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 0, 0, 0, 0, 0, right,
                                right, now, right->getLocalPoint(pc->getContentComponent(), content({80, 42})), now, 1,
                                dragged);
    };
    right->mouseDown(at(80, 42, false));
    right->mouseUp(at(80, 42, false));
    EXPECT_EQ(undoSerial(), serial) << "no drag, no step";
    right->mouseDown(at(80, 42, false));
    // The second drag goes from x 80 to 100 in all, so the width becomes 60 + 20 = 80. The 8
    // downwards are ignored, as this handle sizes sideways only. Two drags and a release still
    // make one undo step.
    right->mouseDrag(at(90, 50, true));
    right->mouseDrag(at(100, 50, true));
    right->mouseUp(at(100, 50, true));
    EXPECT_DOUBLE_EQ(rect(0).width, 80);
    EXPECT_DOUBLE_EQ(rect(0).height, 22) << "a text box keeps its height";
    EXPECT_EQ(undoSerial(), serial + 1);
}

TEST_F(MoveBoxes, EachSelectedBoxKeepsItsOwnHandlesThroughSelectionChangesAndDeletions)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}, {220, 20, 60, 22}, {320, 20, 60, 22}}, 500, 200);
    // Views and boxes are kept from the start, because two boxes are freed further down and the
    // expected lists still name the others by their first index.
    const std::vector<views::BoxComponent *> shown{viewOf(0), viewOf(1), viewOf(2), viewOf(3)};
    const std::vector<object *> boxes{box(0), box(1), box(2), box(3)};
    // The box of each handle listed, and the handles on the canvas.
    const auto owners = [&] {
        std::vector<const views::BoxComponent *> found;
        for (views::BoxSizingComponent *h : pc->getBoxSizingComponents())
            found.push_back(&h->getBoxComponent());
        return found;
    };
    // Counts the handles among the layer's children, apart from the list the component keeps, so a
    // handle dropped from the list but left on the canvas would show.
    const auto onCanvas = [&] {
        int n = 0;
        for (juce::Component *c : pc->getHideWhenDraggingLayer()->getChildren())
            n += dynamic_cast<views::BoxSizingComponent *>(c) != nullptr;
        return n;
    };
    // The expected list: each box named four times in a row, once per handle.
    const auto fourEach = [](std::initializer_list<const views::BoxComponent *> of) {
        std::vector<const views::BoxComponent *> each;
        for (const views::BoxComponent *b : of)
            each.insert(each.end(), 4, b);
        return each;
    };
    auto &selection = pc->getSelectedBoxes();
    selection.selectOnly(shown[2]);
    for (int n : {0, 3, 1})
        selection.addToSelection(shown[n]);
    EXPECT_EQ(owners(), fourEach({shown[2], shown[0], shown[3], shown[1]})) << "box by box in selection order";
    // A selection set whole drops only the handles of the boxes it leaves out.
    std::vector<atom> kept(3);
    for (int i = 0; i < 3; ++i)
        atom_setobj(&kept[i], boxes[std::array{3, 2, 1}[i]]);
    // The boxes are passed in the order 3, 2, 1, but the handles are expected as 2, 3, 1: those
    // already there keep their order, and only box 0's are gone.
    pc->setSelectedBoxes(3, kept.data());
    EXPECT_EQ(owners(), fourEach({shown[2], shown[3], shown[1]}));
    EXPECT_EQ(onCanvas(), 12);
    // Deleting selected boxes takes their handles off the canvas and leaves the others' in place.
    object_free(boxes[3]);
    object_free(boxes[1]);
    EXPECT_EQ(owners(), fourEach({shown[2]}));
    EXPECT_EQ(onCanvas(), 4);
    // The handles that are left must still lie on their own box, between its left and right edges.
    for (views::BoxSizingComponent *h : pc->getBoxSizingComponents())
        EXPECT_TRUE(h->getBounds().getCentreX() > shown[2]->getX() && h->getBounds().getCentreX() < shown[2]->getRight());
    pc->deselectAll(views::PatcherComponentSelectionBoxes);
    EXPECT_TRUE(owners().empty());
    EXPECT_EQ(onCanvas(), 0);
    EXPECT_EQ(selection.getNumSelected(), 0);
}

// The handles of boxes selected together are placed from one reading of each box: they sit where each
// would place itself again from its box, for boxes that grow sideways, in height or both, at any zoom.
TEST_F(MoveBoxes, HandlesPlacedWhenSelectedSitWhereTheyWouldPlaceThemselvesAgain)
{
    // Wide enough that every box is in sight at zoom 2.
    open({{20, 20, 60, 22}, {120, 30, 70, 40}, {220, 40, 50, 50}}, 600, 200);
    // Together the three boxes cover the ways of growing: the first has neither flag set, the
    // second grows in height and the third both ways.
    jbox(1)->growy = 1;
    jbox(2)->growboth = 1;
    for (const double zoom : {1.0, 2.0, 0.2}) {
        pc->ZoomTo(zoom);
        // Emptying the selection first makes the handles anew at this zoom; otherwise those of the
        // last zoom would be the ones checked.
        pc->deselectAll(views::PatcherComponentSelectionBoxes);
        std::vector<atom> all(3);
        for (int i = 0; i < 3; ++i)
            atom_setobj(&all[i], box(i));
        pc->setSelectedBoxes(3, all.data());
        const auto handles = pc->getBoxSizingComponents();
        ASSERT_EQ(handles.size(), 12u) << zoom;
        for (views::BoxSizingComponent *h : handles) {
            const juce::Rectangle<int> placed = h->getBounds();
            EXPECT_FALSE(placed.isEmpty()) << zoom;
            // The handle reads its box again and places itself. If the bounds do not change, the
            // place worked out for all boxes together was the same one.
            h->updateComponentBounds();
            EXPECT_EQ(h->getBounds(), placed) << "zoom " << zoom << ", mode " << h->getActionMode();
        }
    }
}

// A selected box out of sight gets its handles once it comes into sight: the view scrolled to it, the box
// moved into the view, or dragged in with a box in sight, whose handles stay hidden until the drag ends.
TEST_F(MoveBoxes, ASelectedBoxOutOfSightGetsItsHandlesWhenItComesIntoSight)
{
    // Three ways into sight for the same box, each on a fresh canvas. The view is 300 wide and the
    // second box begins at x 420, so at first it is out of sight.
    for (const char *how : {"scrolled", "moved", "dragged"}) {
        open({{20, 20, 60, 22}, {420, 20, 60, 22}}, 300, 200);
        std::vector<atom> both(2);
        atom_setobj(&both[0], box(0));
        atom_setobj(&both[1], box(1));
        pc->setSelectedBoxes(2, both.data());
        // Asks for the list again on every call, since handles are made while the test runs.
        const auto handlesOf = [&](int n) {
            std::vector<views::BoxSizingComponent *> of;
            for (views::BoxSizingComponent *h : pc->getBoxSizingComponents())
                if (&h->getBoxComponent() == viewOf(n))
                    of.push_back(h);
            return of;
        };
        EXPECT_EQ(handlesOf(0).size(), 4u) << how;
        EXPECT_TRUE(handlesOf(1).empty()) << how << ": out of sight, none yet";
        const std::string way = how;
        if (way == "scrolled") {
            // Scrolled by 200 the view shows x 200 to 500, which takes in the box from 420 to 480.
            pc->getViewport()->setViewPosition(200, 0);
        } else if (way == "moved") {
            object_attr_setparse(box(1), gensym("patching_rect"), "150 20 60 22");
        } else {
            pc->beginMoveSelectedBoxes(true);
            // Both boxes are selected, so both move by -300: the second comes into sight at 120
            // while the first leaves it at -280.
            pc->moveBoxes(-300, 0);
            ASSERT_EQ(handlesOf(1).size(), 4u) << how;
            for (views::BoxSizingComponent *h : handlesOf(1))
                EXPECT_FALSE(h->isVisible()) << how << ": hidden with the others while the boxes move";
            pc->endMoveBoxes(false);
        }
        ASSERT_EQ(handlesOf(1).size(), 4u) << how;
        for (views::BoxSizingComponent *h : handlesOf(1)) {
            EXPECT_TRUE(h->isVisible()) << how;
            const juce::Rectangle<int> placed = h->getBounds();
            // As in the test before, a handle made late must already be where it would place
            // itself.
            h->updateComponentBounds();
            EXPECT_EQ(h->getBounds(), placed) << how << ": where it would place itself";
            EXPECT_TRUE(placed.intersects(viewOf(1)->getBounds().expanded(8))) << how << ": at its box";
        }
        TearDown();
        SetUp();
    }
}

// A box that leaves the selection, or goes, while it waits out of sight gets no handles when the view
// later shows where it was.
TEST_F(MoveBoxes, ABoxDeselectedOrFreedOutOfSightGetsNoHandlesLater)
{
    open({{20, 20, 60, 22}, {420, 20, 60, 22}, {460, 80, 60, 22}}, 300, 200);
    std::vector<atom> all(3);
    for (int i = 0; i < 3; ++i)
        atom_setobj(&all[i], box(i));
    pc->setSelectedBoxes(3, all.data());
    // Only the first box is in sight, so there are four handles for three selected boxes.
    ASSERT_EQ(pc->getBoxSizingComponents().size(), 4u);
    // The second box leaves the selection here and the third is freed just below, both while they
    // are still waiting for their handles.
    std::vector<atom> kept{all[0], all[2]};
    pc->setSelectedBoxes(2, kept.data());
    object_free(box(2));
    // The view now covers x 200 to 500, where both boxes were waiting at 420 and 460. Only the
    // first box's four handles may be there.
    pc->getViewport()->setViewPosition(200, 0);
    const auto handles = pc->getBoxSizingComponents();
    ASSERT_EQ(handles.size(), 4u);
    for (views::BoxSizingComponent *h : handles)
        EXPECT_EQ(&h->getBoxComponent(), viewOf(0));
}

// Handles of boxes selected in sight are made when their layer first paints, for the selection as it is
// then: a selection replaced, left or freed before that paint made and freed none on the way.
TEST_F(MoveBoxes, HandlesInSightAreMadeByTheFirstPaintForTheSelectionAsItIsThen)
{
    struct Case {
        const char *name;
        std::vector<int> selected;            // selected first, by box
        std::function<void()> then;           // before the paint
        std::vector<int> handled;             // boxes with their four handles after it
    };
    // Returns a call to be made later. The table of cases is built before open(), so the boxes can
    // be looked up only when the call runs; the indices are copied into it.
    const auto select = [this](std::vector<int> boxes) {
        return [this, boxes] {
            std::vector<atom> atoms(boxes.size());
            for (size_t i = 0; i < boxes.size(); ++i)
                atom_setobj(&atoms[i], box(boxes[i]));
            pc->setSelectedBoxes(static_cast<long>(atoms.size()), atoms.data());
        };
    };
    const Case cases[] = {
        {"painted as selected", {0, 1}, [] {}, {0, 1}},
        {"replaced", {0, 1}, select({2}), {2}},
        {"selected again", {0}, select({0}), {0}},
        {"left", {0, 1}, [this] { pc->deselectAll(views::PatcherComponentSelectionBoxes); }, {}},
        {"one freed", {0, 1}, [this] { object_free(box(1)); }, {0}},
    };
    for (const Case &c : cases) {
        open({{20, 20, 60, 22}, {120, 20, 60, 22}, {220, 20, 60, 22}}, 400, 200);
        const std::vector<views::BoxComponent *> shown{viewOf(0), viewOf(1), viewOf(2)};
        juce::Component *layer = pc->getHideWhenDraggingLayer();
        // Looks at the layer's children and not at getBoxSizingComponents(), which in the other
        // tests gives handles without any paint and so could not show that none are made yet.
        const auto onCanvas = [layer] {
            std::vector<const views::BoxComponent *> owners;
            for (juce::Component *child : layer->getChildren())
                if (auto *h = dynamic_cast<views::BoxSizingComponent *>(child))
                    owners.push_back(&h->getBoxComponent());
            return owners;
        };
        select(c.selected)();
        EXPECT_TRUE(onCanvas().empty()) << c.name << ": none before the paint";
        // Changes the selection or frees a box after it was selected but before anything was
        // painted.
        c.then();
        juce::Image image(juce::Image::ARGB, layer->getWidth(), layer->getHeight(), true);
        juce::Graphics g(image);
        // Paints the layer into an image straight away, so the first paint comes at a known moment
        // and needs no window or message loop.
        layer->paintEntireComponent(g, false);
        std::vector<const views::BoxComponent *> want;
        for (int n : c.handled)
            want.insert(want.end(), 4, shown[n]);
        EXPECT_EQ(onCanvas(), want) << c.name;
        // The component's own list is compared only now, after the paint, and must agree with what
        // is on the layer.
        EXPECT_EQ(pc->getBoxSizingComponents().size(), want.size()) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(MoveBoxes, SizingHandlesAreEightUnitsOrTwoPixelsBelowAQuarter)
{
    open({{20, 20, 60, 22}}, 300, 200);
    for (const double zoom : {1.0, 0.25, 0.2, 0.1}) {
        pc->ZoomTo(zoom);
        // The bounds are in canvas units, so a handle of fixed size in units shrinks on the screen
        // as the zoom goes down.
        const t_rect r = views::BoxSizingComponent::getBoundsCanvasRelativeForBox(*viewOf(0), views::SizeBottomRight);
        // At zoom 0.25 eight units are just two pixels. Below that the two pixels are kept: 2 /
        // 0.2 = 10 units and 2 / 0.1 = 20. The two rules meet at a quarter, so the size does not
        // jump there.
        EXPECT_DOUBLE_EQ(r.width, zoom < 0.25 ? 2 / zoom : 8) << zoom;
        EXPECT_DOUBLE_EQ(r.height, r.width) << zoom;
    }
}

// Keeps the clue messages asked for and the clears.
class ClueSpy : public interface_clue {
public:
    // Kept as category and topic with a space between, so that messages and clears fall into one
    // list in the order they came.
    void writemessage(symbol *category, symbol *topic) override
    {
        heard.push_back(std::string(category->name) + " " + topic->name);
    }
    void clear_bar(object *, long) override { heard.emplace_back("clear"); }
    std::vector<std::string> heard;
};

TEST_F(MoveBoxes, ASizingHandleExplainsItselfInTheClueWindowWithLayoutBubblesOn)
{
    open({{20, 20, 60, 22}}, 300, 200);
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    const auto handles = pc->getBoxSizingComponents();
    ASSERT_FALSE(handles.empty());
    views::BoxSizingComponent *handle = handles.front();
    ClueSpy clue;
    // The spy lives on this test's stack, so the former interface has to be put back before the
    // test returns.
    interface_clue *const previous = set_clue_interface(&clue);
    const long was = vorl::views::views_settings().layoutbubbles;
    // On comes first, then off. With the setting off neither the message nor the clear is
    // expected, so leaving the handle must not clear a text it did not write.
    for (const long on : {1L, 0L}) {
        vorl::test::setViewSetting(&vorl::views::Settings::layoutbubbles, on);
        clue.heard.clear();
        const juce::MouseEvent e = event(handle, middle(0), {}, 0, false);
        handle->mouseEnter(e);
        handle->mouseExit(e);
        const std::vector<std::string> told = on ? std::vector<std::string>{"jpatcher growbox", "clear"}
                                                 : std::vector<std::string>{};
        EXPECT_EQ(clue.heard, told) << on;
    }
    vorl::test::setViewSetting(&vorl::views::Settings::layoutbubbles, was);
    set_clue_interface(previous);
}

}  // namespace
}  // namespace vorl::test
