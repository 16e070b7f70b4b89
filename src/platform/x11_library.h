// x11_library.h: the few X library calls this system makes itself, taken from the library loaded at
// run time as the toolkit loads it, so that nothing here links the window system. The library stays
// loaded: the toolkit loads it again for its windows, and both share it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>

namespace vorl::platform {

struct X11Library {
    decltype(&XOpenDisplay) openDisplay;
    decltype(&XCloseDisplay) closeDisplay;
    decltype(&XInternAtom) internAtom;
    decltype(&XChangeProperty) changeProperty;
    decltype(&XDeleteProperty) deleteProperty;
    decltype(&XGetWindowProperty) getWindowProperty;
    decltype(&XSetTransientForHint) setTransientForHint;
    decltype(&XGetTransientForHint) getTransientForHint;
    decltype(&XFree) free;
    decltype(&XSync) sync;
    decltype(&XTranslateCoordinates) translateCoordinates;
    decltype(&XSetInputFocus) setInputFocus;
    decltype(&XGetInputFocus) getInputFocus;
    decltype(&XSetErrorHandler) setErrorHandler;
    decltype(&XGetWindowAttributes) getWindowAttributes;
    decltype(&XFreeColormap) freeColormap;
    decltype(&XkbSetDetectableAutoRepeat) setDetectableAutoRepeat;
};

// The calls, or null when the library or one of them is missing.
const X11Library *x11_library();
// A connection of our own to the display the toolkit uses (DISPLAY), opened on first use and kept:
// properties, focus and coordinates live on the server, so it does not matter which connection asks.
// Null without the library or a display.
Display *x11_connection();

}  // namespace vorl::platform
