// x11_window_style.h: the kinds of window the toolkit cannot ask the window manager for itself. A
// floating window is a utility window kept above the others and transient for the whole screen, a HUD
// window a utility window in the dark theme; the properties are set on the native window before it is
// mapped, where window managers read them.
#pragma once

namespace vorl::platform {

struct X11WindowStyle {
    bool utility = false;  // _NET_WM_WINDOW_TYPE utility rather than normal
    bool above = false;    // _NET_WM_STATE above, and transient for the root window
    bool dark = false;     // _GTK_THEME_VARIANT "dark"

    bool operator==(const X11WindowStyle &) const = default;
};

// Sets the style on the X window of that id; false without a display or the X library.
bool x11_set_window_style(unsigned long window, const X11WindowStyle &style);
// Marks the X window of that id to be kept above the others (the state only: unlike a floating window
// it stays a window of its own kind); set before the window is mapped. False without a display or
// the X library.
bool x11_keep_window_above(unsigned long window);
// The style the X window carries now (what the properties say).
X11WindowStyle x11_get_window_style(unsigned long window);

}  // namespace vorl::platform
