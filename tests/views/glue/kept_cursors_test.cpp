// Kept cursors: each standard type gives the toolkit's own cursor of that type, the same one every
// time, and the same handle the toolkit shares with a cursor made afresh, even once no component
// holds it any more.
#include <gtest/gtest.h>

#include "views/glue/kept_cursors.h"

namespace {

using vorl::views::kept_cursor;

TEST(KeptCursors, EachTypeIsTheToolkitsOwnSharedCursorOfThatType)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::MouseCursor::StandardCursorType types[] = {
        juce::MouseCursor::NormalCursor,        juce::MouseCursor::IBeamCursor,
        juce::MouseCursor::PointingHandCursor,  juce::MouseCursor::CrosshairCursor,
        juce::MouseCursor::LeftRightResizeCursor, juce::MouseCursor::TopLeftCornerResizeCursor};
    for (auto type : types) {
        {
            juce::Component holder;
            holder.setMouseCursor(kept_cursor(type));
            EXPECT_TRUE(holder.getMouseCursor() == type) << type;
        }
        EXPECT_TRUE(kept_cursor(type) == type) << type;
        EXPECT_TRUE(&kept_cursor(type) == &kept_cursor(type)) << type;
        EXPECT_TRUE(kept_cursor(type) == juce::MouseCursor(type)) << type;
    }
}

TEST(KeptCursors, AfterTheToolkitRestartsTheyAreMadeAgain)
{
    for (int round = 0; round < 2; ++round) {
        juce::ScopedJuceInitialiser_GUI gui;
        EXPECT_TRUE(kept_cursor(juce::MouseCursor::IBeamCursor) == juce::MouseCursor::IBeamCursor) << round;
    }
}

}  // namespace
