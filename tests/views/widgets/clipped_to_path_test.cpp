// The path-clipped holder: clicks inside the path reach the content through the holder's stand-in
// window, clicks outside it miss; the content shows only inside the path, within a 5-px rim, exactly as
// the content's picture filled into the path under the rim; a wheel over it goes to the clipped
// component's parent.
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>

#include "prefs/interface/interface_themes_impl.h"
#include "support/graphics/display_environment.h"
#include "views/support/contained_view.h"
#include "views/widgets/clipped_to_path_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

struct Content : juce::Component {
    void paint(juce::Graphics &g) override { g.fillAll(juce::Colours::lime); }
    void mouseDown(const juce::MouseEvent &e) override { presses.add(e.getPosition()); }
    juce::Array<juce::Point<int>> presses;
};

// Edges at every angle, translucent shapes over each other, lines and text.
struct Busy : juce::Component {
    void paint(juce::Graphics &g) override
    {
        g.fillAll(juce::Colours::white);
        g.setGradientFill(juce::ColourGradient(juce::Colours::orange, 0, 0, juce::Colours::navy, 100, 100, false));
        g.fillEllipse(5, 20, 70, 50);
        g.setColour(juce::Colours::green.withAlpha(0.5f));
        g.fillRoundedRectangle(30, 3, 60, 90, 7);
        g.setColour(juce::Colours::black);
        g.drawLine(0, 0, 100, 83, 1.5f);
        g.drawText("magnified", 10, 40, 80, 20, juce::Justification::centred);
    }
};

// The largest difference in any channel of any pixel.
int largest_difference(const juce::Image &a, const juce::Image &b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            const juce::PixelARGB p = a.getPixelAt(x, y).getPixelARGB(), q = b.getPixelAt(x, y).getPixelARGB();
            largest = std::max({largest, std::abs(p.getAlpha() - q.getAlpha()), std::abs(p.getRed() - q.getRed()),
                                std::abs(p.getGreen() - q.getGreen()), std::abs(p.getBlue() - q.getBlue())});
        }
    return largest;
}

struct Parent : juce::Component {
    void mouseWheelMove(const juce::MouseEvent &, const juce::MouseWheelDetails &) override { ++wheels; }
    int wheels = 0;
};

class ClippedToPath : public testing::Test {
protected:
    void SetUp() override
    {
        clipped.setContentComponent(&content);
        juce::Path circle;
        circle.addEllipse(10, 10, 80, 80);
        clipped.setClippingPath(circle);
        clipped.setBounds(0, 0, 100, 100);
        parent.addAndMakeVisible(clipped);
        parent.setBounds(10, 10, 100, 100);
        parent.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        parent.setVisible(true);
        run_toolkit(100);
    }
    Parent parent;
    Content content;
    vorl::views::ClippedToPathComponent clipped;
};

TEST_F(ClippedToPath, OnlyClicksInsideThePathReachTheContent)
{
    EXPECT_TRUE(clipped.isComponentContentComponentOrHolderComponent(&content));
    EXPECT_FALSE(clipped.isComponentContentComponentOrHolderComponent(&parent));
    click_through_peer(parent, 12, 12);  // inside the bounds, outside the circle
    EXPECT_TRUE(content.presses.isEmpty());
    click_through_peer(parent, 50, 30);
    ASSERT_EQ(content.presses.size(), 1);
    EXPECT_EQ(content.presses[0], juce::Point<int>(50, 30));
}

TEST_F(ClippedToPath, TheContentShowsInsideThePathWithinARim)
{
    const juce::Image shot = clipped.createComponentSnapshot(clipped.getLocalBounds());
    EXPECT_EQ(shot.getPixelAt(50, 50), juce::Colours::lime);
    EXPECT_EQ(shot.getPixelAt(3, 3).getAlpha(), 0);
    EXPECT_NE(shot.getPixelAt(50, 11), juce::Colours::lime) << "the rim covers the path's edge";
    EXPECT_EQ(shot.getPixelAt(50, 14), juce::Colours::lime) << "the rim is 5 px wide, centred on the path";
    juce::Path smaller;
    smaller.addRectangle(40, 40, 20, 20);
    clipped.setClippingPath(smaller);
    EXPECT_EQ(clipped.createComponentSnapshot(clipped.getLocalBounds()).getPixelAt(30, 50).getAlpha(), 0);
}

// With the theme's opaque rim the content is clipped to rectangles whose edges the rim hides, with a
// see-through rim (a table without theme colours) to the path itself: the same picture either way.
TEST_F(ClippedToPath, ThePictureIsTheContentsFilledIntoThePathUnderTheRim)
{
    Busy busy;
    clipped.setContentComponent(&busy);
    juce::Path circle, offCentre, rounded, ring;
    circle.addEllipse(5, 5, 90, 90);
    offCentre.addEllipse(17.3f, 8.6f, 61.2f, 79.9f);
    rounded.addRoundedRectangle(12.5f, 20.25f, 70, 55, 9);
    ring.addEllipse(5, 5, 90, 90);
    ring.addEllipse(30, 30, 40, 40);
    ring.setUsingNonZeroWinding(false);
    interface_themes colourless;
    for (const bool themed : {false, true}) {
        interface_themes *const before = set_themes_interface(themed ? &vorl::prefs::themes_interface() : &colourless);
        juce::Colour rim;
        jcolor_getjucecolor(gensym("formatpalette_background"), rim);
        EXPECT_EQ(rim.isOpaque(), themed);
        for (const juce::Path &path : {circle, offCentre, rounded, ring}) {
            clipped.setClippingPath(path);
            juce::Image picture(juce::Image::ARGB, 100, 100, true);
            {
                juce::Graphics g(picture);
                busy.paintEntireComponent(g, false);
            }
            juce::Image expected(juce::Image::ARGB, 100, 100, true);
            {
                juce::Graphics g(expected);
                g.setFillType(juce::FillType(picture, juce::AffineTransform()));
                g.fillPath(path);
                g.setColour(rim);
                g.strokePath(path, juce::PathStrokeType(5.0f));
            }
            EXPECT_LE(largest_difference(clipped.createComponentSnapshot(clipped.getLocalBounds()), expected), 1)
                << "path bounds " << path.getBounds().toString() << (themed ? ", opaque rim" : ", see-through rim");
        }
        set_themes_interface(before);
    }
    clipped.setContentComponent(&content);
}

TEST_F(ClippedToPath, AWheelOverTheContentGoesToTheParent)
{
    juce::ComponentPeer *peer = parent.getPeer();
    ASSERT_NE(peer, nullptr);
    juce::MouseWheelDetails wheel{0.0f, 0.5f, false, false, false};
    peer->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, {50.0f, 50.0f},
                           juce::Time::currentTimeMillis(), wheel);
    EXPECT_EQ(parent.wheels, 1);
}

}  // namespace
}  // namespace vorl::test
