// zarnwind_x11.h: the window-system side of the hosted edition's window mode: a device shown in a
// borderless window of its own, kept above the host's window and placed over it, and the keyboard handed
// back to the host's window. Host windows are X window ids.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

// The X window id of a peer's native window.
unsigned long native_window_of(const juce::ComponentPeer &peer);
// Wraps the component in a new ZarnDeviceCompHolder placed over the host window, puts the holder on the
// desktop as a borderless window transient for the host, shows it without taking the keyboard from the
// host, and places it again now that it has a native window. The holder goes when the component hides.
void AddAsChildWindow(juce::Component &component, unsigned long hostWindow);
// When the component's native window is transient for another window, that window takes the keyboard and
// nothing in the component keeps it.
void MakeParentKeyWindow(juce::Component &component);

}  // namespace vorl::views
