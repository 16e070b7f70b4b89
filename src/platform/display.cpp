// display.cpp: opening and closing an X display once, through the X library loaded at run time, as
// the toolkit loads it, so that nothing here links the window system. The library stays loaded: the
// toolkit loads it again for its windows.
#include "platform/display.h"

#include <dlfcn.h>

namespace vorl::platform {

bool display_opens(const char *name)
{
    if (!name || !*name)
        return false;
    void *x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11)
        return false;
    using open_fn = void *(*)(const char *);
    using close_fn = int (*)(void *);
    auto open = reinterpret_cast<open_fn>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<close_fn>(dlsym(x11, "XCloseDisplay"));
    bool opened = false;
    if (open && close) {
        if (void *display = open(name)) {
            opened = true;
            close(display);
        }
    }
    return opened;
}

}  // namespace vorl::platform
