// x11_host_window.cpp: the host-window calls over our own connection. Each call traps the X errors it
// causes (a window id that names nothing answers BadWindow), so that a stale id from the host is a
// plain failure. A request with a reply has had its error handled once the reply is there; one without
// is waited for with a sync.
#include "platform/x11_host_window.h"

#include <X11/Xatom.h>

#include "platform/x11_library.h"

namespace vorl::platform {

namespace {

bool g_failed = false;

int note_error(Display *, XErrorEvent *)
{
    g_failed = true;
    return 0;
}

// The errors of the requests made while it lives are noted, not fatal; the toolkit's handler comes back
// afterwards. Main thread only, as every window call.
class ErrorTrap {
public:
    explicit ErrorTrap(const X11Library &x11, Display *d) : x11_(x11), d_(d)
    {
        g_failed = false;
        previous_ = x11_.setErrorHandler(note_error);
    }
    ~ErrorTrap() { x11_.setErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    // Whether every request so far went through: after a request with a reply.
    bool replied() const { return !g_failed; }
    // The same after requests without one, once the server has handled them.
    bool synced()
    {
        x11_.sync(d_, False);
        return !g_failed;
    }

private:
    const X11Library &x11_;
    Display *d_;
    XErrorHandler previous_;
};

// The library and our connection, or null for either when there is no display.
struct Connection {
    const X11Library *x11 = x11_library();
    Display *d = x11 ? x11_connection() : nullptr;
    explicit operator bool() const { return d != nullptr; }
};

}  // namespace

std::optional<X11Point> x11_window_origin(unsigned long window)
{
    Connection c;
    if (!c || window == 0)
        return std::nullopt;
    ErrorTrap trap(*c.x11, c.d);
    int x = 0, y = 0;
    Window child = None;
    const bool translated = c.x11->translateCoordinates(c.d, window, DefaultRootWindow(c.d), 0, 0, &x, &y, &child);
    if (!trap.replied() || !translated)
        return std::nullopt;
    return X11Point{x, y};
}

bool x11_set_transient_for(unsigned long window, unsigned long host)
{
    Connection c;
    if (!c || window == 0)
        return false;
    ErrorTrap trap(*c.x11, c.d);
    if (host != 0)
        c.x11->setTransientForHint(c.d, window, host);
    else
        c.x11->deleteProperty(c.d, window, XA_WM_TRANSIENT_FOR);
    return trap.synced();
}

unsigned long x11_transient_for(unsigned long window)
{
    Connection c;
    if (!c || window == 0)
        return 0;
    ErrorTrap trap(*c.x11, c.d);
    Window host = None;
    const bool found = c.x11->getTransientForHint(c.d, window, &host) != 0;
    return trap.replied() && found ? host : 0;
}

bool x11_map_without_focus(unsigned long window)
{
    Connection c;
    if (!c || window == 0)
        return false;
    ErrorTrap trap(*c.x11, c.d);
    const long never = 0;
    c.x11->changeProperty(c.d, window, c.x11->internAtom(c.d, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                          PropModeReplace, reinterpret_cast<const unsigned char *>(&never), 1);
    return trap.synced();
}

bool x11_give_focus(unsigned long window)
{
    Connection c;
    if (!c || window == 0)
        return false;
    ErrorTrap trap(*c.x11, c.d);
    c.x11->setInputFocus(c.d, window, RevertToParent, CurrentTime);
    return trap.synced();
}

unsigned long x11_focused_window()
{
    Connection c;
    if (!c)
        return 0;
    Window focus = None;
    int revert = 0;
    c.x11->getInputFocus(c.d, &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

}  // namespace vorl::platform
