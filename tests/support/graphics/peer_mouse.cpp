// peer_mouse.cpp: the pointer sent straight into a window's peer, with the toolkit's note of the held
// buttons kept as the display's own press handler keeps it.
#include "support/graphics/peer_mouse.h"

namespace vorl::test {

void send_mouse_through_peer(juce::ComponentPeer &peer, juce::Point<float> at, juce::ModifierKeys buttons,
                             juce::int64 time, juce::MouseInputSource::InputSourceType source, int touchIndex)
{
    juce::ModifierKeys::currentModifiers =
        juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags(buttons.getRawFlags());
    peer.handleMouseEvent(source, at, juce::ModifierKeys::currentModifiers, juce::MouseInputSource::defaultPressure,
                          juce::MouseInputSource::defaultOrientation, time, {}, touchIndex);
}

}  // namespace vorl::test
