// x11_library.cpp: loading the X library once and looking its calls up, and our own connection.
#include "platform/x11_library.h"

#include <dlfcn.h>

namespace vorl::platform {

namespace {

template <typename F>
bool look_up(void *library, const char *name, F &call)
{
    call = reinterpret_cast<F>(dlsym(library, name));
    return call != nullptr;
}

X11Library load()
{
    X11Library calls{};
    void *library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return calls;
    const bool complete =
        look_up(library, "XOpenDisplay", calls.openDisplay) && look_up(library, "XCloseDisplay", calls.closeDisplay) &&
        look_up(library, "XInternAtom", calls.internAtom) && look_up(library, "XChangeProperty", calls.changeProperty) &&
        look_up(library, "XDeleteProperty", calls.deleteProperty) &&
        look_up(library, "XGetWindowProperty", calls.getWindowProperty) &&
        look_up(library, "XSetTransientForHint", calls.setTransientForHint) &&
        look_up(library, "XGetTransientForHint", calls.getTransientForHint) && look_up(library, "XFree", calls.free) &&
        look_up(library, "XSync", calls.sync) &&
        look_up(library, "XTranslateCoordinates", calls.translateCoordinates) &&
        look_up(library, "XSetInputFocus", calls.setInputFocus) &&
        look_up(library, "XGetInputFocus", calls.getInputFocus) &&
        look_up(library, "XSetErrorHandler", calls.setErrorHandler) &&
        look_up(library, "XGetWindowAttributes", calls.getWindowAttributes) &&
        look_up(library, "XFreeColormap", calls.freeColormap) &&
        look_up(library, "XkbSetDetectableAutoRepeat", calls.setDetectableAutoRepeat);
    return complete ? calls : X11Library{};
}

}  // namespace

const X11Library *x11_library()
{
    static const X11Library calls = load();
    return calls.openDisplay ? &calls : nullptr;
}

Display *x11_connection()
{
    static Display *const display = x11_library() ? x11_library()->openDisplay(nullptr) : nullptr;
    return display;
}

}  // namespace vorl::platform
