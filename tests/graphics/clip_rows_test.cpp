// clip_rows_test.cpp: an image drawn under a clip of many rectangles paints the toolkit's own pixels,
// placed whole, at fractions of a pixel and turned, and leaves the clip as it was.
#include "graphics/context/clip_rows.h"

#include <gtest/gtest.h>

#include "graphics_test_support.h"

namespace vorl::test {
namespace {

// A picture with see-through parts, so that what lies under it shows where it blends.
juce::Image picture()
{
    juce::Image image(juce::Image::ARGB, 30, 24, true);
    juce::Graphics g(image);
    const juce::Colour seeThroughBlue = juce::Colours::blue.withAlpha(0.3f);
    g.setGradientFill(juce::ColourGradient(juce::Colours::red, 0, 0, seeThroughBlue, 30, 24, false));
    g.fillEllipse(1, 1, 28, 22);
    g.setColour(juce::Colours::green);
    g.fillRect(10, 0, 4, 24);
    return image;
}

juce::Image painted(const juce::AffineTransform &placement, bool ours, juce::Rectangle<int> *clipAfter = nullptr)
{
    juce::Image canvas(juce::Image::ARGB, 64, 56, true);
    juce::Graphics g(canvas);
    g.fillAll(juce::Colours::white);
    g.reduceClipRegion(lens_like_clip());
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    if (ours)
        vorl::graphics::draw_image(g, picture(), placement);
    else
        g.drawImageTransformed(picture(), placement, false);
    if (clipAfter)
        *clipAfter = g.getClipBounds();
    return canvas;
}

TEST(ClipRows, AnImageUnderAClipOfManyRectanglesPaintsTheToolkitsPixels)
{
    const struct {
        const char *name;
        juce::AffineTransform placement;
    } cases[] = {
        {"whole pixels", juce::AffineTransform::translation(8, 5)},
        {"drawn at half its size, as a cached picture of twice the pixels",
         juce::AffineTransform::scale(0.5f).translated(20, 30)},
        {"a fraction of a pixel", juce::AffineTransform::translation(8.4f, 5.7f)},
        {"turned", juce::AffineTransform::rotation(0.4f).translated(20, 4)},
    };
    for (const auto &c : cases) {
        const juce::Image expected = painted(c.placement, false), ours = painted(c.placement, true);
        int differing = 0, painted = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x) {
                differing += ours.getPixelAt(x, y) != expected.getPixelAt(x, y) ? 1 : 0;
                painted += expected.getPixelAt(x, y) != juce::Colours::white ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(painted, 60) << c.name;
    }
    juce::Rectangle<int> clipAfter;
    painted(juce::AffineTransform::translation(8, 5), true, &clipAfter);
    EXPECT_EQ(clipAfter, lens_like_clip().getBounds());
}

}  // namespace
}  // namespace vorl::test
