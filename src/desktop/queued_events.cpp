// queued_events.cpp: the watch that hands the toolkit the X events waiting in its connection's queue.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "desktop/queued_events.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vorl::desktop {

namespace {

// Short enough that a waiting click feels immediate, long enough to cost nothing.
constexpr int kWatchMilliseconds = 10;

class QueuedEventsWatch : private juce::Timer {
public:
    QueuedEventsWatch() { startTimer(kWatchMilliseconds); }
    ~QueuedEventsWatch() override { stopTimer(); }

private:
    void timerCallback() override { hand_queued_events(); }
};

std::unique_ptr<QueuedEventsWatch> &the_watch()
{
    static std::unique_ptr<QueuedEventsWatch> watch;
    return watch;
}

}  // namespace

void watch_queued_events()
{
    ::Display *display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display && !the_watch())
        the_watch() = std::make_unique<QueuedEventsWatch>();
}

void unwatch_queued_events() { the_watch().reset(); }

bool hand_queued_events()
{
    ::Display *display = juce::XWindowSystem::getInstance()->getDisplay();
    juce::ComponentPeer *peer = juce::ComponentPeer::getNumPeers() > 0 ? juce::ComponentPeer::getPeer(0) : nullptr;
    if (!display || !peer)
        return false;
    juce::X11Symbols *x11 = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    if (x11->xEventsQueued(display, QueuedAlready) == 0)
        return false;
    static const ::Atom wake_type = x11->xInternAtom(display, "_VORL_QUEUED_EVENTS", False);
    // A client message to a window the toolkit made reaches the toolkit's own connection; the toolkit
    // ignores one of a type it does not know.
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = static_cast<::Window>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()));
    wake.xclient.message_type = wake_type;
    wake.xclient.format = 32;
    x11->xSendEvent(display, wake.xclient.window, False, NoEventMask, &wake);
    x11->xFlush(display);
    return true;
}

}  // namespace vorl::desktop
