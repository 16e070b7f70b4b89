// native_stay_above.h: keeping one native window above another, which the toolkit cannot ask for. On
// X11 the window becomes transient for the other, which window managers stack it over.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

// Keeps the window's peer above the native window of the other component's top-level component; a null
// other (or one without a peer) lets it go. Nothing while the window has no peer.
void setNativeWindowToStayAbove(juce::Component &window, juce::Component *above);

}  // namespace vorl::views
