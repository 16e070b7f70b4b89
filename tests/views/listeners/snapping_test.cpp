// Snapping while boxes move: nothing snaps with grid and object snapping off, though the move is still
// reported; a left edge within 3 units of another box's aligns with a guide over both (at 4 nothing), a
// left edge near a neighbour's right edge keeps the snap margin, a nearly vertical cord becomes vertical
// with a short guide beside it, a correction of 0.25 or less is not applied, guides of a keyboard move
// stay 950 ms (the keys' own moves never snapped), a cord with corners is never straightened, the layout
// bubble takes a desktop window only once a mouse move shows it, and the window-size feedback points at
// the last 100 units of each side.
#include <gtest/gtest.h>

#include <string>

#include "support/graphics/display_environment.h"
#include "views/listeners/sizing_listener.h"
#include "views/support/connect_fixture.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/preferences.h"

namespace vorl::test {
namespace {

using views::SizingPatcherComponentListener;

class Snapping : public ConnectCanvas {
protected:
    void openBoxes(const std::vector<t_rect> &boxes, const std::string &lines = "")
    {
        std::string json = R"({"patcher": {"boxes": [)";
        for (size_t i = 0; i < boxes.size(); ++i)
            json += std::string(i ? "," : "") + R"({"box": {"id": "obj-)" + std::to_string(i + 1) +
                    R"(", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1, "patching_rect": [)" +
                    std::to_string(boxes[i].x) + "," + std::to_string(boxes[i].y) + "," +
                    std::to_string(boxes[i].width) + "," + std::to_string(boxes[i].height) + "]}}";
        json += "], \"lines\": [" + lines + "]}}";
        openJson(json, 400, 300);
        preferences_setlong("layoutbubbles", 1);  // off by default
        setViewAttr("snaptoobjects", 1);
        setViewAttr("gridsnap", 0);
        listener = pc->findListener<SizingPatcherComponentListener>();
        ASSERT_NE(listener, nullptr);
    }
    t_rect rect(int n) const { return reinterpret_cast<t_jbox *>(box(n))->patching_rect; }
    t_rect guide(juce::Component *g) const { return static_cast<views::AlignmentGuideComponent *>(g)->getTargetBoundsCanvasRelative(); }

    SizingPatcherComponentListener *listener = nullptr;
};

TEST_F(Snapping, ALeftEdgeWithin3UnitsAlignsWithAGuideOverBothBoxes)
{
    struct Case {
        double dx;
        double landsAt;
        bool guide;
    };
    for (const Case c : {Case{-118, 20, true}, Case{-120, 20, true}, Case{-116, 24, false}}) {
        openBoxes({{20, 20, 60, 22}, {140, 100, 40, 22}});
        const t_pt m = middle(1);
        press(1, m);
        drag({m.x + c.dx, m.y});
        EXPECT_DOUBLE_EQ(rect(1).x, c.landsAt) << c.dx;
        ASSERT_EQ(listener->getVerticalGuide() != nullptr, c.guide) << c.dx;
        if (c.guide) {
            const t_rect g = guide(listener->getVerticalGuide());
            EXPECT_DOUBLE_EQ(g.x, 20);
            EXPECT_DOUBLE_EQ(g.y, 20);
            EXPECT_DOUBLE_EQ(g.y + g.height, 122);
        }
        ASSERT_NE(listener->getBubble(), nullptr);
        EXPECT_EQ(listener->getBubble()->getText(),
                  juce::String::fromUTF8(("+ Δx: " + std::to_string(static_cast<int>(c.landsAt) - 140) + " Δy: 0, x: " +
                                          std::to_string(static_cast<int>(c.landsAt)) + " y: 100")
                                             .c_str()));
        release({m.x + c.dx, m.y});
        EXPECT_EQ(listener->getVerticalGuide(), nullptr) << "the guides fade at the release";
        EXPECT_EQ(listener->getBubble(), nullptr);
        TearDown();
        SetUp();
    }
}

TEST_F(Snapping, WithGridAndObjectSnappingOffAMoveSnapsNothingButIsStillReported)
{
    openBoxes({{20, 20, 60, 22}, {140, 100, 40, 22}});
    setViewAttr("snaptoobjects", 0);
    const t_pt m = middle(1);
    press(1, m);
    drag({m.x - 118, m.y});
    EXPECT_DOUBLE_EQ(rect(1).x, 22);
    EXPECT_EQ(listener->getVerticalGuide(), nullptr);
    EXPECT_EQ(listener->getHorizontalGuide(), nullptr);
    ASSERT_NE(listener->getBubble(), nullptr);
    EXPECT_EQ(listener->getBubble()->getText(), juce::String::fromUTF8("+ Δx: -118 Δy: 0, x: 22 y: 100"));
    release({m.x - 118, m.y});
}

TEST_F(Snapping, ANeighboursRightEdgeKeepsTheSnapMargin)
{
    openBoxes({{20, 20, 60, 22}, {150, 25, 40, 22}});
    const t_pt m = middle(1);
    press(1, m);
    drag({m.x - 69, m.y});
    EXPECT_DOUBLE_EQ(rect(1).x, 82);
    ASSERT_NE(listener->getVerticalGuide(), nullptr);
    EXPECT_DOUBLE_EQ(guide(listener->getVerticalGuide()).x, 80);
    release({m.x - 69, m.y});
}

TEST_F(Snapping, ANearlyVerticalCordBecomesVerticalWithAGuideBesideIt)
{
    openBoxes({{20, 20, 60, 22}, {40, 100, 60, 22}},
              R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}})");
    const t_pt from = iolet(0, 0, true);
    const t_pt m = middle(1);
    press(1, m);
    drag({m.x - 18, m.y});
    EXPECT_DOUBLE_EQ(iolet(1, 0, false).x, from.x);
    ASSERT_NE(listener->getVerticalGuide(), nullptr);
    const t_rect g = guide(listener->getVerticalGuide());
    EXPECT_DOUBLE_EQ(g.x, from.x + 4);
    EXPECT_GT(g.y, 42);
    EXPECT_LT(g.y + g.height, 100);
    release({m.x - 18, m.y});
}

TEST_F(Snapping, ACordWithin3UnitsOfVerticalStraightensUnlessItHasCorners)
{
    // The cord runs from the upper box's outlet to the right inlet of the lower box, so that only the cord
    // can pull the lower box: no edge or centre of the two boxes comes near another's.
    struct Case {
        bool corners;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        openBoxes({{120, 20, 60, 22}, {100, 100, 60, 22}},
                  R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 1]}})");
        const t_pt from = iolet(0, 0, true);
        if (c.corners) {
            object *cord = jpatcher_getpatchline(reinterpret_cast<_jpatcher *>(patcher), reinterpret_cast<t_jbox *>(box(0)), 0,
                                                 reinterpret_cast<t_jbox *>(box(1)), 1);
            ASSERT_NE(cord, nullptr);
            double corners[] = {from.x, 70, from.x + 2, 70};
            object_attr_setdouble_array(cord, _common_symbols->s_midpoints, 4, corners);
        }
        const t_pt m = middle(1);
        press(1, m);
        drag({m.x - 19, m.y});
        if (c.corners) {
            EXPECT_DOUBLE_EQ(rect(1).x, 81) << "a cord with corners is left alone";
            EXPECT_EQ(listener->getVerticalGuide(), nullptr);
        } else {
            EXPECT_DOUBLE_EQ(iolet(1, 1, false).x, from.x);
            EXPECT_DOUBLE_EQ(rect(1).x, 79);
            ASSERT_NE(listener->getVerticalGuide(), nullptr);
            EXPECT_DOUBLE_EQ(guide(listener->getVerticalGuide()).x, from.x + 4);
        }
        release({m.x - 19, m.y});
        TearDown();
        SetUp();
    }
}

TEST_F(Snapping, ACorrectionOfAQuarterUnitOrLessIsNotApplied)
{
    struct Case {
        double x;
        double after;
    };
    for (const Case c : {Case{20.2, 20.2}, Case{20.25, 20.25}, Case{20.3, 20}}) {
        openBoxes({{20, 20, 60, 22}, {c.x, 100, 40, 22}});
        listener->moveBoxBegin(pc, true);
        atom moving;
        atom_setobj(&moving, box(1));
        listener->snapBoxes(1, &moving, reinterpret_cast<t_jbox *>(box(1)), views::SnapLeft | views::SnapTop | views::SnapMove);
        EXPECT_DOUBLE_EQ(rect(1).x, c.after) << c.x;
        EXPECT_NE(listener->getVerticalGuide(), nullptr) << c.x;
        listener->moveBoxEnd(pc);
        TearDown();
        SetUp();
    }
}

TEST_F(Snapping, GuidesOfAKeyboardMoveStay950MsThenFade)
{
    openBoxes({{20, 20, 60, 22}, {140, 100, 40, 22}});
    pc->getSelectedBoxes().selectOnly(viewOf(1));
    pc->beginMoveSelectedBoxes(false);
    pc->moveBoxes(-119, 0);
    EXPECT_EQ(listener->getVerticalGuide(), nullptr) << "the keys find exact alignments only";
    EXPECT_DOUBLE_EQ(rect(1).x, 21) << "the keys' move is not snapped";
    pc->moveBoxes(-120, 0);
    EXPECT_NE(listener->getVerticalGuide(), nullptr);
    pc->endMoveBoxes(false);
    EXPECT_NE(listener->getVerticalGuide(), nullptr);
    EXPECT_TRUE(listener->isTimerRunning());
    EXPECT_EQ(listener->getTimerInterval(), SizingPatcherComponentListener::kGuideDelay);
    listener->timerCallback();
    EXPECT_EQ(listener->getVerticalGuide(), nullptr);
}

// The layout bubble takes a desktop window only when it is shown: a mouse move shows it beside the
// moved box from its first step, while a move by the arrow keys, which reports nothing, makes no window.
TEST_F(Snapping, TheLayoutBubbleTakesAWindowOnlyWhenAMouseMoveShowsIt)
{
    openBoxes({{20, 20, 60, 22}, {140, 100, 40, 22}});
    juce::Desktop &desktop = juce::Desktop::getInstance();
    const int windows = desktop.getNumComponents();
    pc->getSelectedBoxes().selectOnly(viewOf(1));
    pc->beginMoveSelectedBoxes(false);
    pc->moveBoxes(5, 0);
    ASSERT_NE(listener->getBubble(), nullptr);
    EXPECT_FALSE(listener->getBubble()->isOnDesktop()) << "a keyboard move shows no bubble";
    EXPECT_EQ(desktop.getNumComponents(), windows);
    pc->endMoveBoxes(false);
    EXPECT_EQ(listener->getBubble(), nullptr);
    EXPECT_EQ(desktop.getNumComponents(), windows);

    const t_pt m = middle(1);
    press(1, m);
    drag({m.x + 30, m.y});
    views::MyBubbleMessageComponent *bubble = listener->getBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isOnDesktop());
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(desktop.getNumComponents(), windows + 1);
    // The moved box on the screen, 10 pixels clear of it all round.
    const t_rect moved = rect(1);
    int x = 0, y = 0, right = 0, bottom = 0;
    pc->canvasToScreen(moved.x, moved.y, x, y);
    pc->canvasToScreen(moved.x + moved.width, moved.y + moved.height, right, bottom);
    EXPECT_EQ(bubble->getTargetArea(), juce::Rectangle<int>(x - 10, y - 10, right - x + 20, bottom - y + 20));
    drag({m.x + 40, m.y});
    EXPECT_EQ(listener->getBubble(), bubble) << "the steps after the first show the same bubble";
    release({m.x + 40, m.y});
    EXPECT_EQ(listener->getBubble(), nullptr);
    EXPECT_EQ(desktop.getNumComponents(), windows);
}

TEST_F(Snapping, TheWindowSizeBubbleOf640By480PointsAtItsLast100UnitsEachWay)
{
    openJson(R"({"patcher": {"openrect": [0, 0, 600, 450], "boxes": [], "lines": []}})", 800, 600);
    preferences_setlong("layoutbubbles", 1);
    listener = pc->findListener<SizingPatcherComponentListener>();
    ASSERT_NE(listener, nullptr);
    press(-1, {600, 450});
    drag({640, 480});
    views::MyBubbleMessageComponent *bubble = listener->getBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getText(), juce::String::fromUTF8("Δw: 40 Δh: 30, w: 640 h: 480"));
    // The canvas rectangle (540, 380, 100, 100) on the screen, 10 pixels clear of it all round.
    int x = 0, y = 0, right = 0, bottom = 0;
    pc->canvasToScreen(540, 380, x, y);
    pc->canvasToScreen(640, 480, right, bottom);
    EXPECT_EQ(bubble->getTargetArea(), juce::Rectangle<int>(x - 10, y - 10, right - x + 20, bottom - y + 20));
    release({640, 480});
    EXPECT_EQ(listener->getBubble(), nullptr);
}

TEST(WindowSizeFeedback, PointsAtTheLast100UnitsOfEachSide)
{
    struct Case {
        double w, h;
        t_rect target;
    };
    for (const Case c : {Case{640, 480, {540, 380, 100, 100}}, Case{80, 480, {0, 380, 80, 100}}, Case{100, 50, {0, 0, 100, 50}}}) {
        const t_rect r = SizingPatcherComponentListener::openRectTarget(c.w, c.h);
        EXPECT_DOUBLE_EQ(r.x, c.target.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(r.y, c.target.y) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(r.width, c.target.width) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(r.height, c.target.height) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace vorl::test
