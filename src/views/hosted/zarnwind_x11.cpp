// zarnwind_x11.cpp: the device's window over the host's, on X11.
#include "views/hosted/zarnwind_x11.h"

#include "platform/x11_host_window.h"
#include "views/hosted/zarn_device_comp_holder.h"

namespace vorl::views {

unsigned long native_window_of(const juce::ComponentPeer &peer)
{
    return static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(peer.getNativeHandle()));
}

void AddAsChildWindow(juce::Component &component, unsigned long hostWindow)
{
    auto *holder = new ZarnDeviceCompHolder(component);
    holder->preReposition(hostWindow);
    holder->addToDesktop(0);
    if (juce::ComponentPeer *peer = holder->getPeer()) {
        const unsigned long window = native_window_of(*peer);
        platform::x11_map_without_focus(window);
        platform::x11_set_transient_for(window, hostWindow);
    }
    holder->setVisible(true);
    holder->reposition();
}

// The toolkit hears of the keyboard leaving its window from the display's event, and misses it when that
// event comes before the one that told it the window had the keyboard; so the component lets go of it too.
void MakeParentKeyWindow(juce::Component &component)
{
    juce::ComponentPeer *peer = component.getPeer();
    const unsigned long parent = peer ? platform::x11_transient_for(native_window_of(*peer)) : 0;
    if (parent && platform::x11_give_focus(parent))
        component.giveAwayKeyboardFocus();
}

}  // namespace vorl::views
