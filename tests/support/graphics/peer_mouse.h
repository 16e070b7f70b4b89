// peer_mouse.h: the pointer sent straight into a window's peer, as the display delivers it, for tests
// that press, drag and hover without a real pointer.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::test {

// The pointer at a place of the peer's window with those buttons held, as the display delivers it: the
// toolkit's own note of the held buttons is set too, so that a report the display makes meanwhile (the
// pointer crossing a window that maps or rises) carries the held buttons instead of ending the press.
// A touch or pen names its source and, for a touch, which finger.
void send_mouse_through_peer(juce::ComponentPeer &peer, juce::Point<float> at, juce::ModifierKeys buttons,
                             juce::int64 time,
                             juce::MouseInputSource::InputSourceType source =
                                 juce::MouseInputSource::InputSourceType::mouse,
                             int touchIndex = 0);

}  // namespace vorl::test
