// x11_colormap.cpp: a window's own colormap, read and freed over our connection. Resources belong to
// the server, so our connection may free what the toolkit's made.
#include "platform/x11_colormap.h"

#include "platform/x11_error_trap.h"

namespace vorl::platform {

unsigned long x11_own_colormap(unsigned long window)
{
    X11Connection c;
    if (!c || window == 0)
        return 0;
    X11ErrorTrap trap(c);
    XWindowAttributes attributes{};
    if (c.x11->getWindowAttributes(c.d, window, &attributes) == 0 || !trap.replied() || !attributes.screen)
        return 0;
    return attributes.colormap == DefaultColormapOfScreen(attributes.screen) ? 0 : attributes.colormap;
}

bool x11_free_colormap(unsigned long colormap)
{
    X11Connection c;
    if (!c || colormap == 0)
        return false;
    X11ErrorTrap trap(c);
    c.x11->freeColormap(c.d, colormap);
    return trap.synced();
}

}  // namespace vorl::platform
