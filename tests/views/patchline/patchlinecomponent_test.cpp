// A cord view is hit by a square of 3.5 units around the mouse at any zoom (at least a pixel), paints by
// asking its cord to, with the selection unless boxes are being moved, and while selected shows its end
// handles a few units along the cord from each end, or off a very short cord.
#include <gtest/gtest.h>

#include <cmath>

#include "cord_standins.h"
#include "patcher/model/jpatcher.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchline_handle_component.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Cords;
using vorl::views::PatchlineComponent;
using vorl::views::PatchlineHandleComponent;

class PatchlineView : public Cords {
protected:
    // Two boxes one above the other, the lower one gap units below the upper one, and the cord between.
    object *verticalCord(double gap)
    {
        open({{20, 20, 40, 20}, {20, 40 + gap, 40, 20}}, 400, 600);
        return connect(0, 1);
    }
};

TEST_F(PatchlineView, AHitIsASquareOfThreeAndAHalfUnitsAroundThePoint)
{
    object *line = verticalCord(100);
    PatchlineComponent *cordView = viewOf(line);
    ASSERT_NE(cordView, nullptr);
    double sx = 0, sy = 0;
    jpatchline_get_startpoint(line, &sx, &sy);
    struct Case {
        double zoom;
        int offset;  // pixels right of the cord's pixel column
        bool hit;
    };
    // At zoom 2 the square is 7 pixels wide, from 3 left to 4 right of the point; at 0.25 one pixel.
    for (const Case c : {Case{2.0, 0, true}, Case{2.0, -3, true}, Case{2.0, 3, true}, Case{2.0, -5, false},
                         Case{2.0, 5, false}, Case{0.25, 0, true}, Case{0.25, 2, false}, Case{0.25, -2, false}}) {
        ASSERT_EQ(object_attr_setfloat(this->view, gensym("zoomfactor"), c.zoom), 0);
        const auto &zoom = *pc->getZoomController();
        const juce::Point<float> column = zoom.canvasToReference(sx, sy + 50);
        const juce::Point<int> at = cordView->getLocalPoint(pc->getContentComponent(),
                                                        juce::Point<int>(static_cast<int>(std::floor(column.x)) + c.offset,
                                                                         static_cast<int>(column.y)));
        EXPECT_EQ(cordView->hitTest(at.x, at.y), c.hit) << c.zoom << " " << c.offset;
    }
}

TEST_F(PatchlineView, ARectangleHitsTheSegmentItCrosses)
{
    open({{20, 20, 40, 20}, {200, 300, 40, 20}}, 600, 600);
    object *line = connect(0, 1, {{25, 100}, {205, 100}});
    PatchlineComponent *cordView = viewOf(line);
    struct Case {
        juce::Rectangle<int> rect;
        bool hit;
        int segment;
    };
    for (const Case c : {Case{{20, 60, 10, 10}, true, 0}, Case{{100, 95, 10, 10}, true, 1}, Case{{200, 200, 10, 10}, true, 2},
                         Case{{100, 200, 10, 10}, false, -1}, Case{{0, 0, 600, 600}, true, -1}}) {
        int segment = -1;
        EXPECT_EQ(cordView->intersects(c.rect, &segment), c.hit) << c.rect.toString();
        EXPECT_EQ(segment, c.segment) << c.rect.toString();
    }
}

TEST_F(PatchlineView, PaintingAsksTheCordWithTheSelectionUnlessBoxesMove)
{
    object *line = verticalCord(50);
    PatchlineComponent *cordView = viewOf(line);
    struct Case {
        bool selected, moving, over, paintedSelected;
    };
    for (const Case c : {Case{false, false, false, false}, Case{true, false, true, true}, Case{true, true, false, false}}) {
        if (c.selected)
            pc->getSelectedPatchlines().selectOnly(cordView);
        else
            pc->getSelectedPatchlines().deselectAll();
        pc->setMovingBoxes(c.moving);
        cordView->setMouseIsOver(c.over);
        (void)cordView->createComponentSnapshot(cordView->getLocalBounds());
        EXPECT_EQ(lastPaint.line, line);
        EXPECT_EQ(lastPaint.view, this->view);
        EXPECT_EQ(lastPaint.selected, c.paintedSelected) << c.selected << c.moving;
        EXPECT_EQ(lastPaint.mouseOver, c.over);
    }
    pc->setMovingBoxes(false);
    EXPECT_EQ(patcherview_get_jgraphics(this->view), nullptr);
}

TEST_F(PatchlineView, TheHoverShadowStandsOutFromTheEditingBackground)
{
    object *line = verticalCord(100);
    PatchlineComponent *cordView = viewOf(line);
    cordView->setMouseIsOver(true);
    struct Case {
        t_jrgba background;
        bool darkShadow;
    };
    for (Case c : {Case{{1, 1, 1, 1}, true}, Case{{0.2, 0.2, 0.25, 1}, false}}) {
        object_attr_setcolor(patcher, gensym("editing_bgcolor"), &c.background);
        // The stand-in cord paints nothing: what shows is the shadow around its outline.
        const juce::Image image = cordView->createComponentSnapshot(cordView->getLocalBounds());
        int shadowed = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x) {
                const juce::Colour p = image.getPixelAt(x, y);
                shadowed += p.getAlpha() > 0 && (c.darkShadow ? p.getBrightness() < 0.2f : p.getBrightness() > 0.8f);
            }
        EXPECT_GT(shadowed, 0) << c.darkShadow;
    }
}

// The cord leaves the upper box's outlet at its bottom and enters the lower box's inlet at its top.
TEST_F(PatchlineView, HandlesLieAlongTheCordOrOffAVeryShortOne)
{
    struct Case {
        double gap;
        double startOffset, endOffset;  // handle centres below the start and above the end
    };
    // Long cords: 3.6 + 3 units along; 15 units: d = 1.5, 4.5 along; 10 units: d = -1, 2 beyond the
    // point straight down (start) and up (end).
    for (const Case c : {Case{100, 6.6, 6.6}, Case{17.4, 6.6, 6.6}, Case{15, 4.5, 4.5}, Case{10, 2, 2}}) {
        object *line = verticalCord(c.gap);
        PatchlineComponent *cordView = viewOf(line);
        pc->getSelectedPatchlines().selectOnly(cordView);
        ASSERT_EQ(cordView->getHandles().size(), 2u);
        double sx = 0, sy = 0, ex = 0, ey = 0;
        jpatchline_get_startpoint(line, &sx, &sy);
        jpatchline_get_endpoint(line, &ex, &ey);
        const PatchlineHandleComponent &start = *cordView->getHandles()[0];
        const PatchlineHandleComponent &end = *cordView->getHandles()[1];
        EXPECT_TRUE(start.isStartHandle());
        EXPECT_NEAR(start.getCentre().x, sx, 1e-3);
        EXPECT_NEAR(start.getCentre().y, sy + c.startOffset, 1e-3) << c.gap;
        EXPECT_NEAR(end.getCentre().x, ex, 1e-3);
        EXPECT_NEAR(end.getCentre().y, ey - c.endOffset, 1e-3) << c.gap;
        EXPECT_EQ(start.getParentComponent(), pc->getHideWhenDraggingLayer());
        pc->getSelectedPatchlines().deselectAll();
        EXPECT_TRUE(cordView->getHandles().empty());
        TearDown();
        SetUp();
    }
}

TEST_F(PatchlineView, TheHandleUnderTheMouseOutlivesTheDeselection)
{
    PatchlineComponent *cordView = viewOf(verticalCord(100));
    pc->getSelectedPatchlines().selectOnly(cordView);
    PatchlineHandleComponent *end = cordView->getHandles()[1].get();
    pc->setDraggedHandle(end);
    pc->getSelectedPatchlines().deselectAll();
    ASSERT_EQ(cordView->getHandles().size(), 1u);
    EXPECT_EQ(cordView->getHandles()[0].get(), end);
}

TEST_F(PatchlineView, AHandleIsHitInsideItsCircleAndIsTheDraggedHandleWhileEntered)
{
    object *line = verticalCord(100);
    PatchlineComponent *cordView = viewOf(line);
    pc->getSelectedPatchlines().selectOnly(cordView);
    PatchlineHandleComponent &start = *cordView->getHandles()[0];
    const auto &zoom = *pc->getZoomController();
    struct Case {
        float dx, dy;  // canvas units from the handle's centre
        bool hit;
    };
    for (const Case c : {Case{0, 0, true}, Case{2, 0, true}, Case{0, -2.5f, true}, Case{4, 0, false}, Case{0, 5, false}}) {
        const juce::Point<float> at = zoom.canvasToReference(start.getCentre().x + c.dx, start.getCentre().y + c.dy);
        const juce::Point<int> local = start.getLocalPoint(pc->getContentComponent(), at.toInt());
        EXPECT_EQ(start.hitTest(local.x, local.y), c.hit) << c.dx << " " << c.dy;
    }
    const juce::Time now = juce::Time::getCurrentTime();
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, &start, &start, now,
                             {}, now, 1, false);
    start.mouseEnter(e);
    EXPECT_EQ(pc->getDraggedHandle(), &start);
    start.mouseExit(e);
    EXPECT_EQ(pc->getDraggedHandle(), nullptr);
}

TEST_F(PatchlineView, TheLongestSegmentIsTheFirstOfTheFarthestPairs)
{
    // The cord leaves and enters at x 29.5: its points run (29.5, 40), (29.5, 60), (125, 60), (29.5, 60),
    // (29.5, 120); the second and third segments tie.
    open({{20, 20, 40, 20}, {20, 120, 40, 20}}, 600, 600);
    object *line = connect(0, 1, {{29.5, 60}, {125, 60}, {29.5, 60}});
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    viewOf(line)->getLongestSegmentCanvasRelative(x1, y1, x2, y2);
    EXPECT_EQ(juce::Point<double>(x1, y1), juce::Point<double>(29.5, 60));
    EXPECT_EQ(juce::Point<double>(x2, y2), juce::Point<double>(125, 60));
}

}  // namespace
