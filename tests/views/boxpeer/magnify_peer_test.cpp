// A pinch as the window system would deliver it, through the peer of a real window on the program's own
// Xvfb (X11 sends none of its own): two steps of 1.1 in quick succession over an unlocked view zoom it
// to 100 % and then 121 %.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/core/init.h"
#include "support/graphics/display_environment.h"
#include "views/support/connect_fixture.h"
#include "vorl/core.h"

namespace vorl::test {
namespace {

class MagnifyPeer : public ConnectCanvas {
protected:
    void TearDown() override
    {
        if (window)
            window->removeFromDesktop();
        vorl_target_flags_exchange(flags);
        ConnectCanvas::TearDown();
    }
    int percent() const { return static_cast<int>(std::lround(pc->getZoomController()->getZoomFactor() * 100)); }

    juce::Component *window = nullptr;
    int flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
};

TEST_F(MagnifyPeer, TwoQuickPinchesOfOnePointOneZoomToOneHundredAndTwentyOnePercent)
{
    open({{20, 20, 60, 22}}, 240, 200);
    window = pc->getTopLevelComponent();
    window->setTopLeftPosition(100, 100);
    window->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window->setVisible(true);
    ASSERT_NE(window->getPeer(), nullptr);
    const juce::Point<float> over = window->getLocalPoint(pc->getContentComponent(), content({120, 120}));
    int64_t time = juce::Time::currentTimeMillis();
    window->getPeer()->handleMagnifyGesture(juce::MouseInputSource::InputSourceType::mouse, over, ++time, 1.1f, 0);
    EXPECT_EQ(percent(), 100);
    window->getPeer()->handleMagnifyGesture(juce::MouseInputSource::InputSourceType::mouse, over, ++time, 1.1f, 0);
    EXPECT_EQ(percent(), 121);
}

}  // namespace
}  // namespace vorl::test
