// native_stay_above.cpp: a native window kept above another through the platform's transient-for hint.
#include "views/popover/native_stay_above.h"

#include "platform/x11_host_window.h"

namespace vorl::views {

namespace {

unsigned long nativeWindow(const juce::ComponentPeer *peer)
{
    return peer ? static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle())) : 0;
}

}  // namespace

void setNativeWindowToStayAbove(juce::Component &window, juce::Component *above)
{
    const juce::ComponentPeer *peer = window.getPeer();
    if (!peer)
        return;
    const juce::ComponentPeer *abovePeer = above ? above->getTopLevelComponent()->getPeer() : nullptr;
    vorl::platform::x11_set_transient_for(nativeWindow(peer), nativeWindow(abovePeer));
}

}  // namespace vorl::views
