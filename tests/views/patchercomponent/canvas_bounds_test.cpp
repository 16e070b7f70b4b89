// The canvas of a patcher component holds the origin, the boxes and the visible area, shifts its world
// offset for boxes at negative coordinates while keeping the view on the same canvas point, adds the
// editing margin only to an unlocked view, zooms about a point with its notices, scrolls at once or in
// animated steps, and converts points onto whole pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prefs/preferences/preferences.h"
#include "views/support/canvas_fixture.h"
#include "views/support/notice_recorder.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

juce::Point<double> canvas_at_view_position(vorl::views::PatcherComponent &pc)
{
    const juce::Point<int> at = pc.getViewport()->getViewPosition();
    return pc.getZoomController()->referenceToCanvas(at.x, at.y);
}

class CanvasBounds : public Canvas {
protected:
    juce::Rectangle<int> canvas() const { return pc->getContentComponent()->getBounds().withZeroOrigin(); }
    juce::Point<int> offset() const { return pc->getZoomController()->getWorldOffset(); }
};

TEST_F(CanvasBounds, HoldsTheBoxesAndTheVisibleAreaAndFollowsABoxLeftOfTheOrigin)
{
    open({{100, 100, 100, 50}, {200, 150, 100, 50}}, 800, 600);
    setViewAttr("patchingmargin", 0);
    pc->doUpdateBounds(true, true);
    EXPECT_EQ(canvas(), juce::Rectangle<int>(0, 0, 800, 600));
    EXPECT_EQ(offset(), juce::Point<int>(0, 0));

    t_rect moved{-50, -30, 100, 50};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(0)), &moved);
    pc->doUpdateBounds(true, true);
    EXPECT_EQ(offset(), juce::Point<int>(50, 30));
    EXPECT_EQ(canvas_at_view_position(*pc), juce::Point<double>(0, 0));
    // The far side is the visible area's, less the scroll bars the wider canvas brings.
    EXPECT_EQ(canvas().getWidth(), 50 + pc->getViewport()->getMaximumVisibleWidth());
    EXPECT_EQ(canvas().getHeight(), 30 + pc->getViewport()->getMaximumVisibleHeight());
}

// Boxes as far out as a file or a replayed edit may put them, at the ends of the integers: the view is
// made and placed without its sums overflowing.
TEST_F(CanvasBounds, BoxesAtTheEndsOfTheIntegersAreShownWithoutOverflow)
{
    open({{2147483647, 10, 50, 22}, {-2147483648.0, -2147483648.0, 2147483647, 2147483647}, {10, 10, 50, 22}}, 800,
         600);
    pc->doUpdateBounds(true, true);
    EXPECT_FALSE(canvas().isEmpty());
    t_rect far{1e300, 1e300, 1e300, 1e300};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(2)), &far);
    pc->doUpdateBounds(true, true);
    EXPECT_FALSE(canvas().isEmpty());
}

TEST_F(CanvasBounds, AnUnlockedViewGetsTheEditingMarginALockedOneNone)
{
    open({{100, 100, 100, 50}, {200, 150, 100, 50}}, 800, 600);
    setViewAttr("patchingmargin", 1);
    ASSERT_EQ(object_attr_getlong(view, gensym("locked")), 0);
    ASSERT_EQ(preferences_setlong("patchingmarginpercent", 50), 0);
    pc->doUpdateBounds(true, true);
    // The margin is half the visible size, which shrinks by the scroll bars the margin brings.
    const int vw = pc->getViewport()->getMaximumVisibleWidth(), vh = pc->getViewport()->getMaximumVisibleHeight();
    EXPECT_GE(canvas().getWidth(), vw + vw / 2);
    EXPECT_GE(canvas().getHeight(), vh + vh / 2);
    EXPECT_GE(canvas().getWidth(), 300 + vw / 2);
    EXPECT_GE(canvas().getHeight(), 200 + vh / 2);

    setViewAttr("locked", 1);
    pc->doUpdateBounds(true, true);
    EXPECT_EQ(canvas(), juce::Rectangle<int>(0, 0, 800, 600));
}

TEST_F(CanvasBounds, PatchingMarginPercentIsKeptWithinZeroToAHundred)
{
    open({}, 100, 100);
    const struct {
        long set, kept;
    } cases[] = {{-5, 0}, {0, 0}, {30, 30}, {100, 100}, {250, 100}};
    for (const auto &c : cases) {
        preferences_setlong("patchingmarginpercent", c.set);
        EXPECT_EQ(preferences_getlong("patchingmarginpercent"), c.kept) << c.set;
    }
    preferences_setlong("patchingmarginpercent", 50);
}

TEST_F(CanvasBounds, ZoomSnapsToOneAndIgnoresTinyChanges)
{
    open({{100, 100, 100, 50}}, 800, 600);
    object *client = vorl::test::make_notice_recorder();
    object_attach_byptr(client, view);
    vorl::test::notices().clear();
    ASSERT_TRUE(pc->ZoomTo(2.0));
    // The zoom changes the visible part of the canvas too, which the viewport tells as it happens.
    std::vector<std::string> modified = vorl::test::attributes_modified();
    EXPECT_NE(std::erase(modified, "visiblecanvasrect"), 0u);
    EXPECT_EQ(modified, std::vector<std::string>{"zoomfactor"});
    ASSERT_TRUE(pc->ZoomTo(1.004));
    EXPECT_EQ(pc->getZoomController()->getZoomFactor(), 1.0);
    vorl::test::notices().clear();
    ASSERT_TRUE(pc->ZoomTo(1.0005));
    EXPECT_EQ(pc->getZoomController()->getZoomFactor(), 1.0);
    EXPECT_TRUE(vorl::test::attributes_modified().empty());
    EXPECT_FALSE(pc->ZoomTo(0.0));
    object_detach_byptr(client, view);
    object_free(client);
}

TEST_F(CanvasBounds, ZoomKeepsItsCentreUnderTheSamePixel)
{
    open({{0, 0, 2000, 1500}}, 800, 600);
    setViewAttr("patchingmargin", 0);
    pc->scrollViewportTo({300, 200}, false);
    const t_pt centre{500, 400};
    const juce::Point<float> before =
        pc->getLocalPoint(pc->getContentComponent(), pc->getZoomController()->canvasToReference(centre.x, centre.y));
    ASSERT_TRUE(pc->ZoomTo(2.0, centre));
    const juce::Point<float> after =
        pc->getLocalPoint(pc->getContentComponent(), pc->getZoomController()->canvasToReference(centre.x, centre.y));
    EXPECT_NEAR(after.x, before.x, 1.0);
    EXPECT_NEAR(after.y, before.y, 1.0);
}

TEST_F(CanvasBounds, ScrollsAtOnceOrInAnimatedSteps)
{
    open({{0, 0, 2000, 1500}}, 800, 600);
    setViewAttr("patchingmargin", 0);
    pc->scrollViewportTo({300, 200}, true);
    vorl::views::PatcherViewport &viewport = *pc->getViewport();
    EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(0, 0));
    EXPECT_EQ(viewport.getScrollTarget(), juce::Point<int>(300, 200));
    EXPECT_TRUE(viewport.isTimerRunning());
    EXPECT_EQ(viewport.getTimerInterval(), 33);
    // An animation past its end jumps to the target and stops.
    viewport.startScroll({300, 200}, static_cast<int>(juce::Time::getMillisecondCounter()) - 1);
    viewport.timerCallback();
    EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(300, 200));
    EXPECT_FALSE(viewport.isTimerRunning());
    EXPECT_EQ(viewport.getScrollEndTime(), 0);

    const int saved = vorl::views::PatcherComponent::s_scrollanimatetime;
    vorl::views::PatcherComponent::s_scrollanimatetime = 0;
    pc->scrollViewportTo({100, 50}, true);
    EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(100, 50));
    EXPECT_FALSE(viewport.isTimerRunning());
    // Showing a rectangle scrolls as little as needed: here its right edge comes to the view's.
    pc->scrollViewportToShow({1000, 100, 50, 20}, false);
    EXPECT_EQ(viewport.getViewPosition().x, 1050 - viewport.getMaximumVisibleWidth());
    EXPECT_EQ(viewport.getViewPosition().y, 50);
    vorl::views::PatcherComponent::s_scrollanimatetime = saved;
}

TEST_F(CanvasBounds, QuantizesCanvasPointsOntoWholePixels)
{
    open({}, 400, 300);
    ASSERT_TRUE(pc->ZoomTo(2.0, {0, 0}));
    const struct {
        double in, out;
    } cases[] = {{10.3, 10.5}, {10.0, 10.0}, {10.25, 10.5}, {10.2, 10.0}};
    for (const auto &c : cases) {
        double x = c.in, y = c.in;
        pc->quantizeCanvasPositionForCurrentZoomFactor(x, y);
        EXPECT_DOUBLE_EQ(x, c.out) << c.in;
        EXPECT_DOUBLE_EQ(y, c.out) << c.in;
    }
}

}  // namespace
