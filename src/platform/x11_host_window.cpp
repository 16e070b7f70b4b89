// x11_host_window.cpp: the host-window calls over our own connection. Each call traps the X errors it
// causes (a window id that names nothing answers BadWindow), so that a stale id from the host is a
// plain failure. A request with a reply has had its error handled once the reply is there; one without
// is waited for with a sync.
#include "platform/x11_host_window.h"

#include <X11/Xatom.h>

#include "platform/x11_error_trap.h"

namespace vorl::platform {

std::optional<X11Point> x11_window_origin(unsigned long window)
{
    X11Connection c;
    if (!c || window == 0)
        return std::nullopt;
    X11ErrorTrap trap(c);
    int x = 0, y = 0;
    Window child = None;
    const bool translated = c.x11->translateCoordinates(c.d, window, DefaultRootWindow(c.d), 0, 0, &x, &y, &child);
    if (!trap.replied() || !translated)
        return std::nullopt;
    return X11Point{x, y};
}

bool x11_set_transient_for(unsigned long window, unsigned long host)
{
    X11Connection c;
    if (!c || window == 0)
        return false;
    X11ErrorTrap trap(c);
    if (host != 0)
        c.x11->setTransientForHint(c.d, window, host);
    else
        c.x11->deleteProperty(c.d, window, XA_WM_TRANSIENT_FOR);
    return trap.synced();
}

unsigned long x11_transient_for(unsigned long window)
{
    X11Connection c;
    if (!c || window == 0)
        return 0;
    X11ErrorTrap trap(c);
    Window host = None;
    const bool found = c.x11->getTransientForHint(c.d, window, &host) != 0;
    return trap.replied() && found ? host : 0;
}

bool x11_map_without_focus(unsigned long window)
{
    X11Connection c;
    if (!c || window == 0)
        return false;
    X11ErrorTrap trap(c);
    const long never = 0;
    c.x11->changeProperty(c.d, window, c.x11->internAtom(c.d, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                          PropModeReplace, reinterpret_cast<const unsigned char *>(&never), 1);
    return trap.synced();
}

bool x11_give_focus(unsigned long window)
{
    X11Connection c;
    if (!c || window == 0)
        return false;
    X11ErrorTrap trap(c);
    c.x11->setInputFocus(c.d, window, RevertToParent, CurrentTime);
    return trap.synced();
}

unsigned long x11_focused_window()
{
    X11Connection c;
    if (!c)
        return 0;
    Window focus = None;
    int revert = 0;
    c.x11->getInputFocus(c.d, &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

}  // namespace vorl::platform
