// The watch on the toolkit's X queue: an event the toolkit's connection read along with the reply to a
// request of its own waits in the queue, and must still be handled though nothing more arrives (a
// click a user makes and then keeps still).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "desktop/queued_events.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "desktop_environment.h"

namespace {

class PressedWindow : public juce::Component {
public:
    void mouseDown(const juce::MouseEvent &) override { pressed = true; }
    bool pressed = false;
};

TEST(QueuedEvents, APressReadWithTheToolkitsOwnReplyIsHandledThoughNothingMoreArrives)
{
    PressedWindow window;
    window.setBounds(40, 40, 120, 80);
    window.addToDesktop(0);
    window.setVisible(true);
    ASSERT_TRUE(vorl::test::pump_until([&] { return window.isShowing(); }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);  // the display's events about the new window
    vorl::desktop::watch_queued_events();

    ::Display *display = juce::XWindowSystem::getInstance()->getDisplay();
    juce::X11Symbols *x11 = juce::X11Symbols::getInstance();
    {
        // The press goes out to the toolkit's connection, and the connection's next round trip reads it
        // into the queue with its reply: the connection is then no longer readable.
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        XEvent press{};
        press.xbutton.type = ButtonPress;
        press.xbutton.window = static_cast<::Window>(reinterpret_cast<juce::pointer_sized_uint>(window.getWindowHandle()));
        press.xbutton.root = x11->xRootWindow(display, x11->xDefaultScreen(display));
        press.xbutton.button = Button1;
        press.xbutton.x = 20;
        press.xbutton.y = 20;
        press.xbutton.same_screen = True;
        x11->xSendEvent(display, press.xbutton.window, False, NoEventMask, &press);
        x11->xSync(display, False);
        ASSERT_GT(x11->xEventsQueued(display, QueuedAlready), 0) << "the press waits in the queue";
    }
    EXPECT_TRUE(vorl::test::pump_until([&] { return window.pressed; }));
    vorl::desktop::unwatch_queued_events();
}

}  // namespace
