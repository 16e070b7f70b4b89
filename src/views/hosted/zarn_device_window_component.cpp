// zarn_device_window_component.cpp: window mode. The device is a window of its own over the host's
// window, covering only the visible part of the device; the owner's component lies beneath it at the
// device's full size, shifted so that the visible part shows. Every showing makes a new holder window.
#include "graphics/devices/globalmouse.h"
#include "views/hosted/zarn_device_comp_holder.h"
#include "views/hosted/zarn_device_component.h"
#include "views/hosted/zarn_device_rects.h"
#include "views/hosted/zarnwind.h"
#include "views/hosted/zarnwind_x11.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

juce::Rectangle<int> owner_window_rect(object *owner)
{
    static symbol *const windowrect = gensym("windowrect");
    double r[4] = {};
    // Unless the owner gives exactly four values the result is an empty rectangle, and the device
    // starts with no size.
    if (!owner || object_attr_getdouble_array(owner, windowrect, 4, r) != 4)
        return {};
    const juce::Rectangle<int> rounded = juce::Rectangle<double>(r[0], r[1], r[2], r[3]).toNearestInt();
    return rounded.getX() != 0 || rounded.getY() != 0 ? rounded : rounded.withZeroOrigin();
}

}  // namespace

ZarnDeviceWindowComponent::ZarnDeviceWindowComponent(_zarnwind *w, object *o) : ZarnDeviceComponent(w, o)
{
    setBounds(owner_window_rect(o));
}

// Hiding detaches the owner's component, which is borrowed and must outlive this one.
ZarnDeviceWindowComponent::~ZarnDeviceWindowComponent() { makeInvisible(); }

void ZarnDeviceWindowComponent::makeVisible(void *hostWindow)
{
    if (!owner)
        return;
    // A device shown again is hidden first, so that its former holder goes before a new one is
    // made. If the owner has no component to give, the present showing is left as it is.
    if (isVisible() && askOwnerForComponent())
        makeInvisible();
    juce::Component *shown = askOwnerForComponent();
    if (!shown)
        return;
    // Content and layout come before the window, so the holder is made around a device that
    // already has its size.
    holdContent(*shown);
    updateDeviceRects();
    setVisible(true);
    if (graphics::window_system_present())
        AddAsChildWindow(*this, static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(hostWindow)));
}

void ZarnDeviceWindowComponent::makeInvisible()
{
    // Hiding comes first because the holder goes when the device hides; the desktop check below
    // concerns only a window of the component's own.
    setVisible(false);
    if (isOnDesktop())
        removeFromDesktop();
    if (content)
        removeChildComponent(content);
    // Cleared so that the next showing asks the owner afresh.
    content = nullptr;
}

void ZarnDeviceWindowComponent::updateDeviceRects()
{
    if (!owner)
        return;
    applyScaleFactor();
    // With devicerects 100, 50, 400, 300, 20, 10, 200, 150 the device goes to (120, 60) at 200 by
    // 150, and the content to (-20, -10) at 400 by 300.
    const DeviceLayout layout = window_mode_layout(std::to_array(window->devicerects));
    setDeviceBounds(layout.device);
    if (content)
        content->setBounds(layout.content);
}

void ZarnDeviceWindowComponent::setDeviceRects(int left, int top, int width, int height, int, int, int, int)
{
    // The visible part is ignored here: the window takes the full size given.
    setDeviceBounds({left, top, width, height});
}

juce::Rectangle<int> ZarnDeviceWindowComponent::getDeviceBounds() const
{
    // Inside a holder the component's own bounds are relative to that holder, so the holder
    // answers with the place over the host.
    const auto *holder = dynamic_cast<const ZarnDeviceCompHolder *>(getParentComponent());
    return holder ? holder->getHeldBounds() : getBounds();
}

void ZarnDeviceWindowComponent::setDeviceBounds(juce::Rectangle<int> bounds)
{
    if (auto *holder = dynamic_cast<ZarnDeviceCompHolder *>(getParentComponent()))
        holder->setHeldBounds(bounds);
    else
        setBounds(bounds);
}

void ZarnDeviceWindowComponent::UnselectDevice()
{
    if (hasKeyboardFocus(true))
        MakeParentKeyWindow(*this);
}

}  // namespace vorl::views
