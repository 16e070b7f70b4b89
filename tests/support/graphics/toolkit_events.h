// toolkit_events.h: waking the toolkit's handling of X events, for tests that wait on the window system.
// The toolkit handles the events of its X connection when the connection becomes readable. Events that
// come in while it waits for the reply to a request of its own (a window made, a picture put) are read
// along with that reply and then wait, unhandled, until something more arrives; a test waiting for a
// late change made by the window manager, with nothing else happening, would wait for ever. Waking
// sends a window a property change from a connection of our own, so that something arrives.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::test {

// Has an event sent to the peer's window; nothing without a display.
void wake_toolkit_events(const juce::ComponentPeer &peer);

}  // namespace vorl::test
