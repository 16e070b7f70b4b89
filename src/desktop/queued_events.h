// queued_events.h: X events the toolkit has read from the display but not handled.
#pragma once

namespace vorl::desktop {

// The toolkit handles the events of its X connection when the connection becomes readable. Events that
// arrive while it waits for the reply to a request made outside that handling (a timer asking for the
// focus or the pointer) are read along with the reply and then wait in the connection's queue, unhandled,
// until something more arrives: a click or a key waits there for as long as the user keeps still. The
// watch looks at the queue every few milliseconds on the message thread and, when events wait, has the
// server send the toolkit an event of its own, so that the connection becomes readable and the toolkit
// handles the whole queue. Starting it again does nothing; nothing happens without a display (the
// toolkit's window system is made when missing).
void watch_queued_events();
// Ends the watch, before the toolkit shuts down.
void unwatch_queued_events();
// One look of the watch, for a caller that runs the message loop itself: when events wait and a window of
// the toolkit is there to be sent the event, has the server send it, so that the toolkit handles the whole
// queue when the loop next runs. Returns whether it was sent.
bool hand_queued_events();

}  // namespace vorl::desktop
