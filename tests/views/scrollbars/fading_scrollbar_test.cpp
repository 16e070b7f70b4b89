// fading_scrollbar_test.cpp: the scroll bars of a viewport in the patcher views' look and feel, on the
// program's own Xvfb: their width and whether they fade out, as "setscrollbarmode" asks.
#include <gtest/gtest.h>

#include <memory>

#include "prefs/preferences/preferences.h"
#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/windows/fading_scrollbar.h"
#include "views/windows/patcher_lookandfeel.h"

namespace vorl::test {
namespace {

using views::FadingScrollBar;
using views::PatcherLookAndFeel;

// Each case stores a mode as a preference, builds a viewport over content larger than itself and
// scrolls it, then runs the message loop for set times so that timers can act on the bar. The
// bar's alpha is read just after a scroll, after a rest and after another scroll.
class FadingViewport final : public juce::Viewport {
public:
    // The base constructor cannot reach the override below, since virtual calls during
    // construction stay in the base, so the bars are made again here.
    FadingViewport() { recreateScrollbars(); }
    juce::ScrollBar *createScrollBarComponent(bool vertical) override { return new FadingScrollBar(vertical); }
};

struct ModeCase {
    long mode;
    int width;
    bool fades;
};

class ScrollBarModes : public BuiltinPatcherRun, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ScrollBarModes, GiveTheBarsWidthAndWhetherTheyFade)
{
    const ModeCase &c = GetParam();
    PatcherLookAndFeel &look = PatcherLookAndFeel::getShared();
    ASSERT_EQ(preferences_setlong("setscrollbarmode", c.mode), 0);
    // Declared outside the block, and given to the viewport without ownership, so it outlives the
    // viewport and is not deleted by it.
    juce::Component content;
    content.setSize(2000, 2000);
    {
        FadingViewport viewport;
        viewport.setLookAndFeel(&look);
        viewport.setViewedComponent(&content, false);
        viewport.setBounds(0, 0, 300, 200);
        viewport.addToDesktop(0);
        viewport.setVisible(true);
        EXPECT_EQ(viewport.getScrollBarThickness(), c.width);
        juce::ScrollBar &bar = viewport.getVerticalScrollBar();
        viewport.setViewPosition(0, 100);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        EXPECT_EQ(bar.getAlpha(), 1.0f) << "shown while it scrolls";
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1000);
        // Checked both ways: a mode that does not fade must still have an alpha of at least 0.5
        // here.
        EXPECT_EQ(bar.getAlpha() < 0.5f, c.fades) << "700 ms after the last scroll";
        viewport.setViewPosition(0, 200);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
        EXPECT_EQ(bar.getAlpha(), 1.0f) << "back with the next scroll";
        viewport.setLookAndFeel(nullptr);
    }
    // The preference outlasts the viewport, so every case that gets this far leaves it at 2 for
    // the next test.
    preferences_setlong("setscrollbarmode", 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScrollBarModes,
                         ::testing::Values(ModeCase{0, 11, true}, ModeCase{1, 15, false}, ModeCase{2, 15, false}),
                         [](const ::testing::TestParamInfo<ModeCase> &p) {
                             return "Mode" + std::to_string(p.param.mode);
                         });

}  // namespace
}  // namespace vorl::test
