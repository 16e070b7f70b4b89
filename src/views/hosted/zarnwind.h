// zarnwind.h: the window object of the hosted edition (class "zarnwind" in "nobox"). The partner host
// shows a patcher inside its own windows as a device: it sets "nativehandle" (an X window id: the host's
// window in window mode, the native view the device goes into in view mode), keeps "devicerects" and
// "scalefactor" current and sends "vis", "invis" and "unselectdevice". The patcher view makes it by class
// name with [view] or [view, view mode]; it owns one device component that shows the view's component.
#pragma once

#include <cstdint>

#include "vorl/object.h"

namespace vorl::views {
class ZarnDeviceComponent;
}

struct _zarnwind {
    object ob;
    void *obex;
    vorl::views::ZarnDeviceComponent *component;  // owned
    object *owner;                                // the patcher view shown ("assoc")
    int64_t devicerects[8];                       // device left, top, width, height; visible left, top, width, height
    double scalefactor;
    void *nativehandle;  // an X window id
    char viewmode;       // 1: the device is a native child of the host's view; 0: a window over the host's
};

// Registers the class "zarnwind" in "nobox", once.
void zarnwind_initclass();
