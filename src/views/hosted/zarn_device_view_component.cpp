// zarn_device_view_component.cpp: view mode. The device is a native child window inside the host's view,
// at the device's full size, with the owner's component filling it. The content stays between showings.
#include "graphics/devices/globalmouse.h"
#include "views/hosted/zarn_device_component.h"
#include "views/hosted/zarn_device_rects.h"
#include "views/hosted/zarnwind.h"

namespace vorl::views {

ZarnDeviceViewComponent::ZarnDeviceViewComponent(_zarnwind *w, object *o) : ZarnDeviceComponent(w, o)
{
    setVisible(true);
}

ZarnDeviceViewComponent::~ZarnDeviceViewComponent()
{
    makeInvisible();
    if (content)
        removeChildComponent(content);
}

void ZarnDeviceViewComponent::makeVisible(void *hostView)
{
    if (isOnDesktop())
        removeFromDesktop();
    if (!hostView || !owner)
        return;
    if (graphics::window_system_present()) {
        addToDesktop(0, hostView);
        setVisible(true);
    }
    if (!content) {
        juce::Component *shown = askOwnerForComponent();
        if (!shown)
            return;
        holdContent(*shown);
    }
    updateDeviceRects();
}

void ZarnDeviceViewComponent::makeInvisible()
{
    if (isOnDesktop())
        removeFromDesktop();
}

void ZarnDeviceViewComponent::updateDeviceRects()
{
    if (!owner)
        return;
    applyScaleFactor();
    const DeviceLayout layout = view_mode_layout(std::to_array(window->devicerects));
    setSize(layout.device.getWidth(), layout.device.getHeight());
    if (content)
        content->setBounds(layout.content);
}

void ZarnDeviceViewComponent::setDeviceRects(int, int, int width, int height, int, int, int, int)
{
    setBounds(0, 0, width, height);
}

}  // namespace vorl::views
