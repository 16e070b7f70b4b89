// peer_focus.h: making a window forget the component that had the keyboard focus when it was last
// active.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::desktop {

// The window's peer gives the keyboard focus back to the component that last had it whenever the window
// becomes active again; after this it gives it to the window's own component instead, as if nothing
// inside had ever had the focus. Nothing else changes: no component gains or loses the focus now.
void forget_last_focused_component(juce::ComponentPeer &peer);

}  // namespace vorl::desktop
