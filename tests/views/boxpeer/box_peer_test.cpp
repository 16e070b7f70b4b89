// A box view's input as the window system delivers it, through the peer of a real window on the
// program's own Xvfb: a click reaches the box listeners and then the object at the box point; of two
// pointers pressed together only the first reaches an object that does not take multitouch input; and
// the pointer goes back where a press began once a drag reported as deltas ends. The toolkit makes no
// touch sources under X11, so the pen stands for the second touch. A release reports the button that
// went up, as the toolkit's releases do.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "patcher/views/jpatcher_views.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "views/support/mouse_probe.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Source = juce::MouseInputSource::InputSourceType;

class BoxPeer : public ProbeCanvas {
protected:
    void TearDown() override
    {
        // Cleared, as a test running its cases through TearDown and SetUp tears each window down once.
        if (window)
            std::exchange(window, nullptr)->removeFromDesktop();
        ProbeCanvas::TearDown();
    }
    // Shows the probe box's patcher in a window of its own at (100, 100).
    void show(const char *probe)
    {
        openProbe(probe);
        window = pc->getTopLevelComponent();
        window->setTopLeftPosition(100, 100);
        window->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window->setVisible(true);
        ASSERT_NE(window->getPeer(), nullptr);
    }
    // The point of the window under the box point (x, y).
    juce::Point<float> at(double x, double y) const
    {
        const juce::Point<float> content = pc->getZoomController()->canvasToReference(100 + x, 50 + y);
        return window->getLocalPoint(pc->getContentComponent(), content);
    }
    void event(Source type, juce::Point<float> p, bool down, int touch = 0)
    {
        const juce::ModifierKeys mods = down ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)
                                             : juce::ModifierKeys();
        send_mouse_through_peer(*window->getPeer(), p, mods, ++time, type, touch);
    }
    // The lines heard but the hovering ones.
    static std::vector<std::string> pressesHeard()
    {
        std::vector<std::string> lines;
        for (const std::string &line : heard())
            if (line.rfind("mouseenter", 0) != 0)
                lines.push_back(line);
        return lines;
    }

    juce::Component *window = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F(BoxPeer, AClickReachesTheListenersAndThenTheObjectAtTheBoxPoint)
{
    show(kMouseProbe);
    object *listener = make_box_listener_probe();
    jpatcher_addboxlistener(reinterpret_cast<_jpatcher *>(patcher), listener);
    event(Source::mouse, at(5, 6), false);
    event(Source::mouse, at(5, 6), true);
    event(Source::mouse, at(5, 6), false);
    jpatcher_removeboxlistener(reinterpret_cast<_jpatcher *>(patcher), listener);
    object_free(listener);
    const std::vector<std::string> expected{"boxbeforemousedown 5 6 16", "mousedown 5 6 16", "mouseup 5 6 16"};
    EXPECT_EQ(pressesHeard(), expected);
}

TEST_F(BoxPeer, OfTwoPointersOnlyTheFirstReachesAPlainObject)
{
    show(kMouseProbe);
    event(Source::mouse, at(5, 5), false);
    event(Source::mouse, at(5, 5), true);
    event(Source::pen, at(20, 10), false);
    event(Source::pen, at(20, 10), true);
    event(Source::pen, at(21, 11), true);
    event(Source::pen, at(21, 11), false);
    event(Source::mouse, at(15, 8), true);
    event(Source::mouse, at(15, 8), false);
    const std::vector<std::string> expected{"mousedown 5 5 16", "mousedrag 15 8 16", "mouseup 15 8 16"};
    EXPECT_EQ(pressesHeard(), expected);
}

TEST_F(BoxPeer, AMultitouchObjectHearsEveryPointerUnlessItTurnedThatOff)
{
    const struct {
        long disable;
        std::vector<std::string> heard;
    } cases[] = {
        {0, {"mt type 1 index 0 at 5 5", "mt type 3 index 0 at 20 10", "mt type 3 index 0 at 20 10",
             "mt type 1 index 0 at 5 5"}},
        {1, {"mt type 1 index 0 at 5 5", "mt type 1 index 0 at 5 5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.disable);
        show(kTouchProbe);
        object_obex_storelong(jbox_get_object(reinterpret_cast<t_jbox *>(box(0))), gensym("multitouch_disable"),
                              c.disable);
        event(Source::mouse, at(5, 5), false);
        event(Source::mouse, at(5, 5), true);
        event(Source::pen, at(20, 10), false);
        event(Source::pen, at(20, 10), true);
        event(Source::pen, at(20, 10), false);
        event(Source::mouse, at(5, 5), false);
        EXPECT_EQ(pressesHeard(), c.heard);
        TearDown();
        SetUp();
    }
}

TEST_F(BoxPeer, ThePointerGoesBackWhereADeltaDragBegan)
{
    show(kMouseProbe);
    jbox_set_mousedragdelta(reinterpret_cast<t_jbox *>(box(0)), 1);
    const juce::Point<float> start = at(10, 10);
    event(Source::mouse, start, false);
    event(Source::mouse, start, true);
    for (int step = 1; step <= 6; ++step)
        event(Source::mouse, start + juce::Point<float>(static_cast<float>(step), -1.0f), true);
    event(Source::mouse, start + juce::Point<float>(6, -1), false);
    const std::vector<std::string> lines = pressesHeard();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "mousedown 10 10 16");
    EXPECT_EQ(lines.back(), "mouseup 10 10 16");
    EXPECT_EQ(juce::Desktop::getMousePosition(), window->localPointToGlobal(start).roundToInt());
}

// A key the object handles keeps the focus in the box; Escape, which it leaves alone, gives the keyboard
// back to the canvas.
TEST_F(BoxPeer, EscapeInABoxThatLeavesItAloneGivesTheFocusToTheCanvas)
{
    show(kMouseProbe);
    juce::Component *const box = v;
    box->setWantsKeyboardFocus(true);  // as a box that can be hilited does in a locked view
    box->grabKeyboardFocus();
    ASSERT_TRUE(box->hasKeyboardFocus(false));
    EXPECT_TRUE(box->keyPressed(juce::KeyPress('a')));
    EXPECT_TRUE(box->hasKeyboardFocus(false));
    EXPECT_FALSE(box->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(pc->getContentComponent()->hasKeyboardFocus(false));
}

}  // namespace
}  // namespace vorl::test
