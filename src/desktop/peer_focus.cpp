// peer_focus.cpp: making a window forget the component that had the keyboard focus when it was last
// active. The toolkit keeps that component in a private field of the window's peer and offers no call
// to clear it: moving the focus elsewhere would clear it on the next deactivation, but only by asking
// the window system for the focus, which a window whose host holds the keyboard must not do. So the
// field is reached directly, through the one form of C++ that may name a private member: an explicit
// instantiation, whose template hands the member's pointer out through a friend function.
#include "desktop/peer_focus.h"

namespace vorl::desktop {

namespace {

using LastFocusedField = juce::WeakReference<juce::Component> juce::ComponentPeer::*;

LastFocusedField last_focused_field();

template <LastFocusedField Field>
struct LastFocusedAccess {
    friend LastFocusedField last_focused_field() { return Field; }
};

template struct LastFocusedAccess<&juce::ComponentPeer::lastFocusedComponent>;

}  // namespace

void forget_last_focused_component(juce::ComponentPeer &peer) { peer.*last_focused_field() = nullptr; }

}  // namespace vorl::desktop
