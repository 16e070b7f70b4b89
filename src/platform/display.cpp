// display.cpp: opening and closing an X display once, to see whether it can be reached.
#include "platform/display.h"

#include "platform/x11_library.h"

namespace vorl::platform {

bool display_opens(const char *name)
{
    const X11Library *x11 = x11_library();
    if (!name || !*name || !x11)
        return false;
    Display *display = x11->openDisplay(name);
    if (!display)
        return false;
    x11->closeDisplay(display);
    return true;
}

}  // namespace vorl::platform
