// Cords made and changed with the mouse, with box views and the canvas fed toolkit events: a release on
// an inlet connects as one undo step; the free end reports its own box as content, seeks only boxes
// within a unit in a segmented cord, predicts only from movements of 4 units or more and fans out
// re-connected cords at the inlet spacing; nearness is told once and ends when its box or cord goes;
// the cord probe follows the zoom; a dragged end dropped on empty canvas removes its cord, with Option
// it connects a copy; Command-clicks remove corners; end segments do not drag; abandoned cords fade by
// the modifiers; Shift goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "views/animator/jpatcheranimator.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/jbox_hittest.h"
#include "views/patchline/patchline_handle_component.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/support/connect_fixture.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatchlineComponent;

// Two boxes joined by a cord from A's outlet (29.5, 42) down and across to B's inlet (209.5, 200) through
// four corners, the first and last set straight above their iolets: segment 0 leaves the outlet,
// segment 4 reaches the inlet.
const char kCornered[] = R"({"patcher": {"boxes": [
  {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [20, 20, 60, 22]}},
  {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [200, 200, 60, 22]}}],
 "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0],
            "midpoints": [24, 70, 110, 70, 110, 150, 204, 150]}}]}})";

class Connecting : public ConnectCanvas {
protected:
    PatchlineComponent *cordView(int from, int to) const
    {
        object *line = jpatcher_getpatchline(reinterpret_cast<_jpatcher *>(patcher), reinterpret_cast<t_jbox *>(box(from)),
                                             0, reinterpret_cast<t_jbox *>(box(to)), 0);
        return line ? pc->patchlineComponentFromLine(line) : nullptr;
    }
    long lineCount() const
    {
        long n = 0;
        for (object *l = jpatcher_get_firstline(patcher); l; l = jpatchline_get_nextline(l))
            ++n;
        return n;
    }
    std::vector<double> corners(PatchlineComponent *cord) const
    {
        auto *line = reinterpret_cast<_jpatchline *>(cord->getObject());
        std::vector<double> values;
        for (int64_t i = 0; line->trail && i < line->trail->count; ++i)
            values.insert(values.end(), {line->trail->points[i].x, line->trail->points[i].y});
        return values;
    }
    // Starts dragging the inlet end of the selected cord from obj-2 to obj-3 of P4.
    void grabInletEndOfCord2to3()
    {
        PatchlineComponent *cord = cordView(1, 2);
        ASSERT_NE(cord, nullptr);
        pc->getSelectedPatchlines().selectOnly(cord);
        ASSERT_EQ(cord->getHandles().size(), 2u);
        views::PatchlineHandleComponent *end = cord->getHandles()[1].get();
        pc->setDraggedHandle(end);
        pc->updateMouseNearParameters(HitTestLine, cord, 0);
        press(-1, iolet(2, 0, false));
    }
};

TEST_F(Connecting, AReleaseOnAnInletConnectsOnceAndLeavesNothingPending)
{
    openFile("views/p4_open.vorlpat", 240, 200);
    ASSERT_FALSE(connected(2, 0, 3, 0));
    const int64_t serial = undoSerial();
    press(2, iolet(2, 0, true));
    ASSERT_EQ(pc->getPendingLines().size(), 1u);
    drag({40, 130});
    drag(iolet(3, 0, false));
    EXPECT_EQ(pc->getMouseNearPart(), HitTestInlet);
    release(iolet(3, 0, false));
    EXPECT_TRUE(connected(2, 0, 3, 0));
    EXPECT_TRUE(pc->getPendingLines().empty());
    EXPECT_EQ(undoSerial(), serial + 1) << "one step";
    EXPECT_EQ(newestUndoName(), localized("connect"));
    EXPECT_EQ(lineCount(), 3);
}

TEST_F(Connecting, AReleaseAfterAPlainClickKeepsTheCordPending)
{
    openFile("views/p4_open.vorlpat", 240, 200);
    press(2, iolet(2, 0, true));
    release(iolet(2, 0, true));
    EXPECT_EQ(pc->getPendingLines().size(), 1u);
    move(-1, {150, 150});
    press(-1, {150, 150});
    release({150, 150});
    EXPECT_TRUE(pc->getPendingLines().empty()) << "a click on empty canvas drops it";
    EXPECT_EQ(lineCount(), 3) << "the dropped cord fades out";
}

TEST_F(Connecting, OverItsOwnStartBoxTheFreeEndReportsContent)
{
    openFile("views/p4_open.vorlpat", 240, 200);
    press(2, iolet(2, 0, true));
    drag(middle(2));
    EXPECT_EQ(pc->getMouseNearPart(), HitTestContent);
    EXPECT_EQ(pc->getMouseNearComponent(), viewOf(2));
    release(middle(2), kCommand);
}

TEST_F(Connecting, SegmentedCordsSeekOnlyBoxesWithinOneUnit)
{
    struct Case {
        bool segmented;
        bool found;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        openFile("views/p4_open.vorlpat", 240, 200);
        press(2, iolet(2, 0, true), c.segmented ? kShift : juce::ModifierKeys());
        ASSERT_EQ(pc->getSegmentedPatchlines(), c.segmented);
        const t_pt above = iolet(3, 0, false);
        drag({above.x, above.y - 6});
        EXPECT_EQ(pc->getMouseNearPart() == HitTestInlet, c.found) << "segmented " << c.segmented;
        pc->abandonPendingLine(true);
        release({above.x, above.y - 6});
        TearDown();
        SetUp();
    }
}

TEST_F(Connecting, MovementsUnder4UnitsMakeNoPrediction)
{
    struct Case {
        float movement;
        bool found;  // the box behind the movement
    };
    for (const Case c : {Case{10, false}, Case{3, true}}) {
        open({{200, 20, 60, 22}, {40, 200, 60, 22}}, 400, 300);
        pc->startConnecting(box(0), 0, true);
        pc->addMousePositionToHistory(content({190 - c.movement, 190}));
        pc->addMousePositionToHistory(content({190, 190}));
        pc->updatePendingLinesEndpoint(content({190, 190}));
        EXPECT_EQ(pc->getMouseNearPart() == HitTestInlet && pc->getMouseNearComponent() == viewOf(1), c.found)
            << "moved " << c.movement;
        pc->abandonPendingLine(true);
        TearDown();
        SetUp();
    }
}

// Moved or copied: a moved cord's ends are straightened again as it follows the pointer ("straighten"
// sent with the message it takes, which under the checkers catches a call of another shape).
TEST_F(Connecting, ReconnectedCordsFanOutAtTheInletSpacing)
{
    for (const bool moves : {false, true}) {
        open({{20, 20, 60, 22}, {100, 200, 60, 22}}, 400, 300);
        const double spacing = iolet(1, 1, false).x - iolet(1, 0, false).x;
        for (long old : {1, 2, 3}) {
            ASSERT_NE(pc->startConnecting(box(0), 0, true), nullptr);
            pc->setReconnectOffset(pc->getPendingLines().size() - 1, old);
        }
        pc->setReconnect(box(1), 2, moves);
        const t_pt at{300, 100};
        pc->updatePendingLinesEndpoint(content(at));
        std::vector<long> ends;
        for (const auto &pending : pc->getPendingLines())
            ends.push_back(std::lround(pending.line->trail->points[pending.line->trail->count - 1].x - at.x));
        EXPECT_EQ(ends, (std::vector<long>{-std::lround(spacing), 0, std::lround(spacing)})) << moves;
        // Over inlet 0 the cord from inlet 1 would need inlet -1: no box lights.
        pc->updatePendingLinesEndpoint(content(iolet(1, 0, false)));
        EXPECT_EQ(pc->getMouseNearComponent(), nullptr) << moves;
        pc->abandonPendingLine(true);
        TearDown();
        SetUp();
    }
}

TEST_F(Connecting, TheSameNearnessTwiceIsToldOnce)
{
    openFile("views/p4_open.vorlpat", 240, 200);
    listen();
    pc->updateMouseNearParameters(HitTestInlet, viewOf(3), 0);
    pc->updateMouseNearParameters(HitTestInlet, viewOf(3), 0);
    pc->updateMouseNearParameters(HitTestOutlet, viewOf(2), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter inlet", "exit inlet", "enter outlet"}));
}

// A box or cord that goes while the mouse is near it is left: the listeners hear the mouse leave it.
TEST_F(Connecting, ABoxOrCordThatGoesUnderTheMouseIsLeft)
{
    openJson(kCornered, 400, 300);
    listen();
    pc->updateMouseNearParameters(HitTestLine, cordView(0, 1), 0);
    object_free(jpatcher_get_firstline(patcher));
    EXPECT_EQ(pc->getMouseNearComponent(), nullptr);
    pc->updateMouseNearParameters(HitTestInlet, viewOf(1), 0);
    object_free(box(1));
    EXPECT_EQ(pc->getMouseNearComponent(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter line", "exit line", "enter inlet", "exit inlet"}));
}

TEST_F(Connecting, TheCordProbeFollowsTheZoom)
{
    struct Case {
        double zoom;
        int side;
    };
    for (const Case c : {Case{0.25, 1}, Case{0.5, 2}, Case{1, 4}, Case{2, 7}})
        EXPECT_EQ(views::PatcherComponent::cordProbeSize(c.zoom), c.side) << c.zoom;
}

TEST_F(Connecting, AnEndDroppedOnEmptyCanvasRemovesTheCordUnderRemoveline)
{
    openFile("views/p4_open.vorlpat", 240, 200);
    grabInletEndOfCord2to3();
    drag({150, 60});
    EXPECT_EQ(pc->getPendingLines().size(), 1u);
    drag({160, 70});
    release({160, 70});
    EXPECT_FALSE(connected(1, 0, 2, 0));
    EXPECT_TRUE(pc->getPendingLines().empty());
    EXPECT_EQ(newestUndoName(), localized("removeline"));
}

TEST_F(Connecting, OptionDragKeepsTheOldCordAndConnectsACopy)
{
    openFile("views/p4_open.vorlpat", 240, 200);
    grabInletEndOfCord2to3();
    drag({60, 120}, kOption);
    drag(iolet(3, 0, false), kOption);
    release(iolet(3, 0, false), kOption);
    EXPECT_TRUE(connected(1, 0, 2, 0)) << "the old cord stays";
    EXPECT_TRUE(connected(1, 0, 3, 0)) << "the copy";
    EXPECT_EQ(newestUndoName(), localized("dupconnection"));
}

TEST_F(Connecting, CommandClickOnSegment3RemovesCorner2)
{
    openJson(kCornered, 400, 300);
    PatchlineComponent *cord = cordView(0, 1);
    ASSERT_NE(cord, nullptr);
    std::vector<double> expected = corners(cord);
    ASSERT_EQ(expected.size(), 8u);
    expected.erase(expected.begin() + 4, expected.begin() + 6);
    press(-1, {157, 150}, kCommand);
    release({157, 150}, kCommand);
    EXPECT_EQ(corners(cord), expected) << "the corner (110, 150) between segments 2 and 3 goes";
}

TEST_F(Connecting, OnlyMiddleSegmentsDrag)
{
    struct Case {
        t_pt at;
        bool drags;
    };
    for (const Case c : {Case{{29.5, 56}, false}, Case{{209.5, 175}, false}, Case{{110, 110}, true}, Case{{67, 70}, true}}) {
        openJson(kCornered, 400, 300);
        PatchlineComponent *cord = cordView(0, 1);
        press(-1, c.at);
        EXPECT_TRUE(cord->isSelected()) << c.at.x << " " << c.at.y;
        EXPECT_EQ(pc->getDraggedSegmentLine() == cord, c.drags) << c.at.x << " " << c.at.y;
        release(c.at);
        TearDown();
        SetUp();
    }
}

TEST_F(Connecting, AbandonedCordsFadeByTheModifiers)
{
    struct Case {
        juce::ModifierKeys held;
        double ms;
    };
    for (const Case c : {Case{kShift, 2000}, Case{{}, 125}}) {
        openFile("views/p4_open.vorlpat", 240, 200);
        _jpatchline *line = pc->startConnecting(box(2), 0, true);
        ASSERT_NE(line, nullptr);
        juce::ModifierKeys::currentModifiers = c.held;
        pc->abandonPendingLine(false);
        double duration = -1;
        _linklist *tasks = jpatcheranimator_get(patcher)->tasks;
        for (long i = 0; i < linklist_getsize(tasks); ++i) {
            auto *task = static_cast<_animationtask *>(linklist_getindex(tasks, i));
            if (task->target == &line->ob)
                duration = task->duration;
        }
        EXPECT_EQ(duration, c.ms);
        TearDown();
        SetUp();
    }
    openFile("views/p4_open.vorlpat", 240, 200);
    pc->startConnecting(box(2), 0, true);
    EXPECT_EQ(lineCount(), 3);
    pc->abandonPendingLine(true);
    EXPECT_EQ(lineCount(), 2) << "Escape: gone at once";
}

TEST_F(Connecting, AShiftReleaseConnectsAndStartsAgainFromTheSameOutlet)
{
    openFile("views/p4_open.vorlpat", 240, 200);
    press(2, iolet(2, 0, true));
    drag(iolet(3, 0, false));
    release(iolet(3, 0, false), kShift);
    EXPECT_TRUE(connected(2, 0, 3, 0));
    ASSERT_EQ(pc->getPendingLines().size(), 1u);
    EXPECT_EQ(&pc->getPendingLines().front().line->box1->b_ob, box(2));
    EXPECT_EQ(pc->getPendingLines().front().line->outletnum, 0);
    EXPECT_TRUE(pc->getContinueConnecting());
    pc->abandonPendingLine(true);
}

}  // namespace
}  // namespace vorl::test
