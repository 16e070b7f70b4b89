// zarn_device_component.h: the components that show a hosted device. The base keeps the window object,
// its owner (the patcher view) and the owner's component shown inside, paints the owner's background and
// tells the owner when the keyboard focus comes in or goes. Window mode puts the device in a window of
// its own over the host's window (held by a ZarnDeviceCompHolder), showing only the device's visible part;
// view mode puts it as a native child inside the host's view at the device's full size.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

struct _zarnwind;

namespace vorl::views {

class ZarnDeviceComponent : public juce::Component {
public:
    ZarnDeviceComponent(_zarnwind *window, object *owner);

    // Shows the device in or over the host's native window or view (an X window id).
    virtual void makeVisible(void *nativeParent) = 0;
    virtual void makeInvisible() = 0;
    // Lays the device out from the window object's rectangles and gives the owner its scale factor.
    virtual void updateDeviceRects() = 0;
    // Bounds from the first four of eight values (device left, top, width, height).
    virtual void setDeviceRects(int left, int top, int width, int height, int visibleLeft, int visibleTop,
                                int visibleWidth, int visibleHeight) = 0;
    // The host no longer selects the device.
    virtual void UnselectDevice() = 0;
    // The device's place as "getrect" answers it and "setrect" sets it.
    virtual juce::Rectangle<int> getDeviceBounds() const { return getBounds(); }
    virtual void setDeviceBounds(juce::Rectangle<int> bounds) { setBounds(bounds); }

    // The owner is going: nothing more is asked of it.
    void forgetOwner() { owner = nullptr; }
    juce::Component *getContent() const { return content; }

    void paint(juce::Graphics &g) override;
    void focusOfChildComponentChanged(FocusChangeType cause) override;

protected:
    // The owner's component ("getcomponent"), or null.
    juce::Component *askOwnerForComponent() const;
    // Shows the owner's component as the front-most child, over the whole device.
    void holdContent(juce::Component &shown);
    // The owner's "zoomfactor" follows the window object's "scalefactor".
    void applyScaleFactor() const;

    _zarnwind *const window;
    object *owner;
    // The owner's; it may go before this component does.
    juce::Component::SafePointer<juce::Component> content;
};

class ZarnDeviceWindowComponent final : public ZarnDeviceComponent {
public:
    // At the owner's "windowrect" when its left or top is not 0, else only at its size.
    ZarnDeviceWindowComponent(_zarnwind *window, object *owner);
    ~ZarnDeviceWindowComponent() override;

    void makeVisible(void *hostWindow) override;
    void makeInvisible() override;
    void updateDeviceRects() override;
    void setDeviceRects(int left, int top, int width, int height, int, int, int, int) override;
    // With the keyboard focus in the device, the host's window takes it back.
    void UnselectDevice() override;
    // In the host window's content coordinates, also while a holder keeps the device at its own origin.
    juce::Rectangle<int> getDeviceBounds() const override;
    void setDeviceBounds(juce::Rectangle<int> bounds) override;
};

class ZarnDeviceViewComponent final : public ZarnDeviceComponent {
public:
    // Visible at once, though not placed anywhere until shown in a host's view.
    ZarnDeviceViewComponent(_zarnwind *window, object *owner);
    ~ZarnDeviceViewComponent() override;

    void makeVisible(void *hostView) override;
    void makeInvisible() override;
    void updateDeviceRects() override;
    void setDeviceRects(int, int, int width, int height, int, int, int, int) override;
    void UnselectDevice() override {}
};

}  // namespace vorl::views
