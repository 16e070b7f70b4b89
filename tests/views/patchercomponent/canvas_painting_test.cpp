// The canvas paints the editing background (as the patcher's style gives it) with the area beyond the
// device size shaded and the device frame outlined, a dot at each grid point (lines with "grid" on),
// only the background when locked, and over its views the rubber band and the outline of a drag over
// the view.
#include <gtest/gtest.h>

#include <cstdlib>

#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

class CanvasPainting : public Canvas {
protected:
    juce::Image snapshot() const
    {
        juce::Component &content = *pc->getContentComponent();
        return content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    }
    static void expectColour(const juce::Image &image, int x, int y, juce::Colour want)
    {
        const juce::Colour got = image.getPixelAt(x, y);
        EXPECT_LE(std::abs(got.getRed() - want.getRed()) + std::abs(got.getGreen() - want.getGreen()) +
                      std::abs(got.getBlue() - want.getBlue()),
                  6)
            << "at " << x << ", " << y << ": " << got.toDisplayString(true) << " for "
            << want.toDisplayString(true);
    }
};

TEST_F(CanvasPainting, UnlockedShadesBeyondTheDeviceSizeAndOutlinesTheFrame)
{
    open({}, 600, 400, R"("openrect": [0, 0, 400, 300], "gridsize": [15, 15],)");
    const juce::Image image = snapshot();
    const juce::Colour white = editingBackground();
    const struct {
        int x, y;
        juce::Colour colour;
    } cases[] = {
        {200, 101, white},                     // inside the frame, off the grid
        {500, 101, white.contrasting(0.05f)},  // right of it
        {201, 350, white.contrasting(0.05f)},  // below it
        {400, 101, white.contrasting(0.7f)},   // the outline, one pixel outside
        {201, 300, white.contrasting(0.7f)},
        {30, 30, white.contrasting(0.2f)},     // a grid dot
    };
    for (const auto &c : cases)
        expectColour(image, c.x, c.y, c.colour);
}

TEST_F(CanvasPainting, GridDotsFollowTheZoomAndLinesReplaceThem)
{
    open({}, 300, 200, R"("gridsize": [15, 15],)");
    ASSERT_TRUE(pc->ZoomTo(2.0, {0, 0}));
    const juce::Colour white = editingBackground();
    juce::Image image = snapshot();
    for (int x : {0, 30, 60, 90})
        expectColour(image, x, 30, white.contrasting(0.2f));
    for (int x : {15, 31, 45, 59})
        expectColour(image, x, 30, white);

    setViewAttr("grid", 1);
    image = snapshot();
    expectColour(image, 30, 17, white.contrasting(0.1f));
    expectColour(image, 17, 60, white.contrasting(0.1f));
    expectColour(image, 17, 17, white);
}

// Holding the repaints of a canvas's views changes nothing of what a paint of the canvas shows.
TEST_F(CanvasPainting, ACanvasPaintedWhileItsRepaintsAreHeldShowsTheSame)
{
    open({{20, 20, 60, 22}, {120, 80, 60, 22}}, 300, 200, R"("gridsize": [15, 15],)");
    const auto whole = [&] { return pc->createComponentSnapshot(pc->getLocalBounds(), true, 1.0f); };
    const juce::Image before = whole();
    juce::Image held;
    {
        const vorl::views::PatcherComponent::HeldRepaints hold(*pc);
        held = whole();
    }
    ASSERT_EQ(held.getBounds(), before.getBounds());
    int differing = 0, inked = 0;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x) {
            differing += held.getPixelAt(x, y) != before.getPixelAt(x, y);
            inked += held.getPixelAt(x, y).getBrightness() < 0.5f;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 100) << "the boxes are painted";
}

TEST_F(CanvasPainting, LockedShowsTheBackgroundAlone)
{
    open({}, 300, 200, R"("openrect": [0, 0, 100, 100], "bgcolor": [1.0, 0.0, 0.0, 1.0],)");
    setViewAttr("locked", 1);
    const juce::Image image = snapshot();
    for (int x : {30, 50, 150, 250})
        expectColour(image, x, 30, juce::Colours::red);
}

TEST_F(CanvasPainting, RubberBandAndDragHighlightLieOverTheViews)
{
    open({}, 300, 200);
    const juce::Colour background = editingBackground();
    pc->setRubberBand(true, {50, 50, 100, 60});
    juce::Image image = snapshot();
    const juce::Colour selection = vorl::views::PatcherComponent::s_activeselection_color;
    // The band is filled with the selection colour over a white outline.
    expectColour(image, 100, 80, background.overlaidWith(selection));
    for (int x : {50, 149})
        expectColour(image, x, 80, juce::Colours::white.overlaidWith(selection));
    for (int x : {49, 150})
        expectColour(image, x, 80, background);
    pc->setRubberBand(false, {});
    pc->setDragActive(true);
    image = snapshot();
    expectColour(image, 1, 100, background.overlaidWith(juce::Colour::fromRGB(0, 0, 205).withAlpha(0.25f)));
    expectColour(image, 150, 100, background);
}

TEST_F(CanvasPainting, WhatLiesUnderTheRubberBandShowsThrough)
{
    open({}, 300, 200, R"("bgcolor": [1.0, 0.0, 0.0, 1.0],)");
    setViewAttr("locked", 1);  // the canvas shows its plain background colour
    pc->setRubberBand(true, {50, 50, 100, 60});
    const juce::Colour selection = vorl::views::PatcherComponent::s_activeselection_color;
    ASSERT_LT(selection.getAlpha(), 255);
    expectColour(snapshot(), 100, 80, juce::Colours::red.overlaidWith(selection));
}

}  // namespace
