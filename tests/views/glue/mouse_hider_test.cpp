// The pointer hider: a small move keeps the pointer hidden, a longer one or a press shows it, and hiding
// twice remembers the first place.
#include <gtest/gtest.h>

#include "views/glue/mouse_hider.h"

namespace {

using vorl::views::MouseHider;

// The pointer may be anywhere on the display, so the tests measure their moves from here.
juce::Point<float> pointer() { return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition(); }

// Sent directly to the hider; the component only serves to fill the event and lives no longer than
// the call.
void press(MouseHider &hider)
{
    juce::Component c;
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, &c, &c,
                             juce::Time(), {}, juce::Time(), 1, false);
    hider.mouseDown(e);
}

TEST(MouseHider, SmallMovesKeepThePointerHiddenAndAPressShowsIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    MouseHider &hider = *MouseHider::getInstance();
    const juce::Point<float> at = pointer();
    hider.hideUntilMouseMoves();
    EXPECT_TRUE(hider.isHidden());
    hider.pointerAt(at + juce::Point<float>(2, 0));
    EXPECT_TRUE(hider.isHidden());
    press(hider);
    EXPECT_FALSE(hider.isHidden());
}

TEST(MouseHider, AMoveBeyondThreePixelsOfTheFirstPlaceShowsThePointer)
{
    juce::ScopedJuceInitialiser_GUI gui;
    MouseHider &hider = *MouseHider::getInstance();
    const juce::Point<float> at = pointer();
    hider.hideUntilMouseMoves();
    hider.pointerAt(at + juce::Point<float>(3, 0));
    // Hiding again keeps the first place, so the next move is still measured from there.
    hider.hideUntilMouseMoves();
    EXPECT_TRUE(hider.isHidden());
    // The straight-line distance counts: 2 and 2.5 are each under 3, but together they make about
    // 3.2, which is beyond it.
    hider.pointerAt(at + juce::Point<float>(2, 2.5f));
    EXPECT_FALSE(hider.isHidden());
}

}  // namespace
