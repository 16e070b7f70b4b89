// Bubbles shown at a real window under a window manager, with the application in front: a bubble shown
// at its target appears and starts its hide timer; shown again at the same target it is not placed again
// but shows again and restarts the timer; without a display time no timer ever starts, not even when the
// mouse passes over it; a target covered by another window keeps it hidden; and it goes with its target
// when that is hidden, taken out of its window or deleted.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

#include "support/graphics/display_environment.h"
#include "support/graphics/window_manager.h"
#include "support/platform/scratch_folder.h"
#include "views/bubbles/mybubble_message_component.h"
#include "views/support/contained_view.h"

namespace vorl::test {
namespace {

using views::MyBubbleMessageComponent;

constexpr int kBubbleStyle = juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresMouseClicks |
                             juce::ComponentPeer::windowIgnoresKeyPresses;

class BubbleWindows : public testing::Test {
protected:
    void SetUp() override
    {
        folder.emplace("bubbles");
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        target = std::make_unique<juce::Component>("target");
        target->setBounds(300, 300, 200, 80);
        target->setWantsKeyboardFocus(true);
        target->addToDesktop(0);
        target->setVisible(true);
        // Bare of focus the toolkit counts the application as in the background and keeps bubbles hidden.
        ASSERT_TRUE(run_toolkit_until([&] {
            target->toFront(true);
            run_toolkit(20);
            return juce::Process::isForegroundProcess();
        }));
    }
    void TearDown() override
    {
        delete bubble.getComponent();
        target.reset();
        openbox.reset();
        folder.reset();
    }
    // A text bubble on the desktop as the editor puts them there, with that display time.
    MyBubbleMessageComponent &makeBubble(int displayTime)
    {
        auto *b = new MyBubbleMessageComponent;
        b->setDisplayTime(displayTime);
        b->addToDesktop(kBubbleStyle);
        bubble = b;
        return *b;
    }

    std::optional<ScratchFolder> folder;
    std::optional<WindowManager> openbox;
    std::unique_ptr<juce::Component> target;
    juce::Component::SafePointer<MyBubbleMessageComponent> bubble;
};

TEST_F(BubbleWindows, ShownAgainAtTheSameTargetItIsNotPlacedAgainButShowsAndRestartsItsTimer)
{
    MyBubbleMessageComponent &b = makeBubble(1500);
    b.updateTextLayout("1 2 3");
    ASSERT_TRUE(b.showContentAt(target.get()));
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(b.isTimerRunning());
    EXPECT_EQ(b.getTimerInterval(), 1500);
    EXPECT_FALSE(b.getBounds().intersects(target->getScreenBounds())) << "beside its target";

    const juce::Point<int> moved = b.getPosition() + juce::Point<int>(33, 0);
    b.setTopLeftPosition(moved);
    b.stopTimer();
    b.setVisible(false);
    EXPECT_FALSE(b.showContentAt(target.get())) << "not shown anew";
    EXPECT_EQ(b.getPosition(), moved);
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(b.isTimerRunning());

    // Its hide timer deletes it.
    b.timerCallback();
    EXPECT_EQ(bubble.getComponent(), nullptr);
}

TEST_F(BubbleWindows, WithoutADisplayTimeItStaysAndTheMouseStartsNoTimer)
{
    MyBubbleMessageComponent &b = makeBubble(0);
    b.updateTextLayout("1 2 3");
    ASSERT_TRUE(b.showContentAt(target.get()));
    EXPECT_FALSE(b.isTimerRunning());
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &b, &b, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 0, false);
    b.mouseEnter(e);
    b.mouseExit(e);
    EXPECT_FALSE(b.isTimerRunning());
    run_toolkit(100);
    EXPECT_NE(bubble.getComponent(), nullptr);
}

TEST_F(BubbleWindows, ATargetCoveredByAnotherWindowKeepsItHidden)
{
    juce::Component cover("cover");
    cover.setBounds(target->getScreenBounds().expanded(10));
    cover.addToDesktop(0);
    cover.setWantsKeyboardFocus(true);
    cover.setVisible(true);
    // The window manager places and raises the cover in its own time, and may place a new window away
    // from the focused one, also after it was seen in place: it is put back over the target and
    // activated until it is seen covering all four of the target's corners five times running, left
    // alone.
    const juce::Rectangle<int> covered = target->getScreenBounds();
    const auto coversTarget = [&] {
        auto &desktop = juce::Desktop::getInstance();
        for (const juce::Point<int> corner :
             {covered.getTopLeft(), covered.getTopRight() - juce::Point<int>(1, 0),
              covered.getBottomLeft() - juce::Point<int>(0, 1), covered.getBottomRight() - juce::Point<int>(1, 1)})
            if (desktop.findComponentAt(corner) != &cover)
                return false;
        return true;
    };
    int seenRunning = 0;
    ASSERT_TRUE(run_toolkit_until([&] {
        if (coversTarget()) {
            ++seenRunning;
        } else {
            seenRunning = 0;
            cover.setBounds(covered.expanded(10));
            cover.toFront(true);
        }
        run_toolkit(20);
        return seenRunning >= 5;
    }));
    MyBubbleMessageComponent &b = makeBubble(0);
    b.updateTextLayout("1 2 3");
    EXPECT_FALSE(b.showContentAt(target.get()));
    EXPECT_FALSE(b.isVisible());
    EXPECT_NE(bubble.getComponent(), nullptr) << "kept for a later showing";
}

TEST_F(BubbleWindows, ItGoesWithItsTarget)
{
    // The target is a part of a window, as a box view is of its patcher's.
    struct Case {
        const char *what;
        void (*change)(std::unique_ptr<juce::Component> &);
    };
    for (const Case c : {Case{"hidden", [](std::unique_ptr<juce::Component> &t) { t->setVisible(false); }},
                         Case{"taken out of its window", [](std::unique_ptr<juce::Component> &t) {
                             t->getParentComponent()->removeChildComponent(t.get());
                         }},
                         Case{"deleted", [](std::unique_ptr<juce::Component> &t) { t.reset(); }}}) {
        auto part = std::make_unique<juce::Component>("part");
        part->setBounds(20, 20, 100, 30);
        target->addAndMakeVisible(*part);
        MyBubbleMessageComponent &b = makeBubble(0);
        b.updateTextLayout("1 2 3");
        ASSERT_TRUE(b.showContentAt(part.get())) << c.what;
        c.change(part);
        EXPECT_EQ(bubble.getComponent(), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace vorl::test
