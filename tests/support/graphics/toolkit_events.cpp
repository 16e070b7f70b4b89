// toolkit_events.cpp: a property change on a window, made from our own X connection.
#include "support/graphics/toolkit_events.h"

#include <X11/Xatom.h>

#include "platform/x11_library.h"

namespace vorl::test {

void wake_toolkit_events(const juce::ComponentPeer &peer)
{
    const platform::X11Library *x11 = platform::x11_library();
    Display *display = platform::x11_connection();
    if (!x11 || !display)
        return;
    const Atom wake = x11->internAtom(display, "_VORL_TEST_WAKE", False);
    const unsigned char nothing = 0;
    x11->changeProperty(display, static_cast<Window>(reinterpret_cast<juce::pointer_sized_uint>(peer.getNativeHandle())), wake, XA_CARDINAL, 8,
                        PropModeReplace, &nothing, 1);
    x11->sync(display, False);
}

}  // namespace vorl::test
