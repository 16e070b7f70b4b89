// x11_error_trap.h: our own connection with the X library's calls, and a trap for the X errors of the
// requests made over it. Ids of windows and colormaps may name nothing any more by the time a request
// reaches the server; the trap makes that a plain failure, where Xlib's default handler would end the
// process.
#pragma once

#include "platform/x11_library.h"

namespace vorl::platform {

// The library and our connection, or null for either when there is no display.
struct X11Connection {
    const X11Library *x11 = x11_library();
    Display *d = x11 ? x11_connection() : nullptr;
    explicit operator bool() const { return d != nullptr; }
};

// The errors of the requests made while it lives are noted, not fatal; the handler installed before
// (the toolkit's) comes back afterwards. Main thread only, as every window call.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(const X11Connection &c);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap &) = delete;
    X11ErrorTrap &operator=(const X11ErrorTrap &) = delete;

    // Whether every request so far went through: after a request with a reply.
    bool replied() const;
    // The same after requests without one, once the server has handled them.
    bool synced();

private:
    const X11Connection &c_;
    XErrorHandler previous_;
};

}  // namespace vorl::platform
