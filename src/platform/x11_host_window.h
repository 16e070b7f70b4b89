// x11_host_window.h: what a window shown over another program's window asks of the window system: where
// the other window's inside lies on the screen, keeping a window above it (transient-for), mapping a
// window without it taking the keyboard, and giving the keyboard to a window. Window ids come from
// outside, so a window that does not exist is an answer (nothing, false), never a fatal X error.
#pragma once

#include <optional>

namespace vorl::platform {

struct X11Point {
    int x = 0;
    int y = 0;
    bool operator==(const X11Point &) const = default;
};

// The top-left corner of the window's inside in screen pixels; none without a display or such a window.
std::optional<X11Point> x11_window_origin(unsigned long window);
// Marks the window as transient for the host (0 takes the mark away), so that the window manager keeps
// it above the host; false without a display or when either window does not exist.
bool x11_set_transient_for(unsigned long window, unsigned long host);
// The window the window is transient for; 0 for none.
unsigned long x11_transient_for(unsigned long window);
// Asks the window manager not to give the window the keyboard when it is mapped (a user time of 0).
bool x11_map_without_focus(unsigned long window);
// Gives the window the keyboard focus; false without a display or when it cannot take it.
bool x11_give_focus(unsigned long window);
// The window that has the keyboard focus; 0 for none (or the root window's pointer-root focus).
unsigned long x11_focused_window();

}  // namespace vorl::platform
