// zarn_device_comp_holder.cpp: the holder of a window-mode device, placed over its host's content.
// Positions on the screen come from the window system in physical pixels and are turned into the
// toolkit's logical ones.
#include "views/hosted/zarn_device_comp_holder.h"

#include "platform/x11_host_window.h"

namespace vorl::views {

namespace {

// How long the window must stay off its place before it is put back, and how often it is put back.
constexpr int kSettleMilliseconds = 50;
constexpr int kMostPutBacks = 3;

// The screen position of the host's content, logical; the screen's origin without a host.
juce::Point<int> host_origin(unsigned long hostWindow)
{
    const std::optional<platform::X11Point> origin = platform::x11_window_origin(hostWindow);
    if (!origin)
        return {};
    return juce::Desktop::getInstance().getDisplays().physicalToLogical(juce::Point<int>(origin->x, origin->y));
}

}  // namespace

ZarnDeviceCompHolder::ZarnDeviceCompHolder(juce::Component &c) : held(&c), heldBounds(c.getBounds())
{
    setOpaque(true);
    setSize(heldBounds.getWidth(), heldBounds.getHeight());
    addAndMakeVisible(c);
    c.setTopLeftPosition(0, 0);
    c.addComponentListener(this);
}

ZarnDeviceCompHolder::~ZarnDeviceCompHolder()
{
    if (held) {
        held->removeComponentListener(this);
        removeChildComponent(held);
    }
    // Leaving the desktop destroys the native window, which ends its tie to the host's window.
    if (isOnDesktop())
        removeFromDesktop();
}

void ZarnDeviceCompHolder::preReposition(unsigned long hostWindow)
{
    host = hostWindow;
    placed = heldBounds + host_origin(hostWindow);
    putBacks = 0;
    stopTimer();
    setBounds(placed);
}

void ZarnDeviceCompHolder::moved()
{
    if (getBounds() == placed || !isOnDesktop() || putBacks >= kMostPutBacks)
        stopTimer();
    else
        startTimer(kSettleMilliseconds);
}

void ZarnDeviceCompHolder::timerCallback()
{
    stopTimer();
    if (getBounds() == placed || !isOnDesktop() || putBacks >= kMostPutBacks)
        return;
    ++putBacks;
    setBounds(placed);
}

void ZarnDeviceCompHolder::reposition()
{
    if (getPeer())
        preReposition(host);
}

void ZarnDeviceCompHolder::setHeldBounds(juce::Rectangle<int> bounds)
{
    if (!held || repositioning)
        return;
    repositioning = true;
    heldBounds = bounds;
    held->setBounds(bounds.withZeroOrigin());
    reposition();
    repositioning = false;
}

void ZarnDeviceCompHolder::componentMovedOrResized(juce::Component &c, bool moved, bool)
{
    setHeldBounds(moved ? c.getBounds() : heldBounds.withSize(c.getWidth(), c.getHeight()));
}

void ZarnDeviceCompHolder::componentVisibilityChanged(juce::Component &c)
{
    if (!c.isVisible())
        delete this;
}

}  // namespace vorl::views
