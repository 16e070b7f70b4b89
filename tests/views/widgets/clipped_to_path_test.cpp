// The path-clipped holder: clicks inside the path reach the content through the holder's stand-in
// window, clicks outside it miss; the content shows only inside the path, within a 5-px rim; a wheel over
// it goes to the clipped component's parent.
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/own_display.h"
#include "views/support/contained_view.h"
#include "views/widgets/clipped_to_path_component.h"

namespace vorl::test {
namespace {

const auto *const display = testing::AddGlobalTestEnvironment(new OwnDisplay);

struct Content : juce::Component {
    void paint(juce::Graphics &g) override { g.fillAll(juce::Colours::lime); }
    void mouseDown(const juce::MouseEvent &e) override { presses.add(e.getPosition()); }
    juce::Array<juce::Point<int>> presses;
};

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
