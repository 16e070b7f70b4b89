// foreign_window.cpp: the window of another program, made through Xlib on a connection of its own.
#include "support/graphics/foreign_window.h"

#include <X11/Xlib.h>

namespace vorl::test {

namespace {

// The class keeps its connection as void *, so that its header need not include Xlib's; this turns
// it back.
Display *as_display(void *d) { return static_cast<Display *>(d); }

// The window's ancestor among the root's children: its frame when a window manager framed it.
::Window top_level_of(Display *display, ::Window window)
{
    // Climbs one parent at a time: for a client inside a frame inside the root, the first round
    // moves to the frame and the second returns it.
    for (;;) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        // XQueryTree allocates the list of children even though only the parent is wanted here, so
        // each round frees it; it is null for a window without children.
        if (children)
            XFree(children);
        // A parent of 0 means that the window is the root itself, which has nothing above it.
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

}  // namespace

ForeignWindow::ForeignWindow()
{
    Display *display = XOpenDisplay(nullptr);
    // Without a display both members stay zero: ready() answers false and the destructor does
    // nothing.
    if (!display)
        return;
    display_ = display;
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 300, 0, 0, 0);
    XMapRaised(display, window_);
    // Xlib buffers requests; this sends them and waits until the server has handled them.
    XSync(display, False);
}

ForeignWindow::~ForeignWindow()
{
    if (!display_)
        return;
    // The window goes first, since destroying it needs the open connection.
    if (window_)
        XDestroyWindow(as_display(display_), window_);
    XCloseDisplay(as_display(display_));
}

std::vector<long> ForeignWindow::stacking_places(const std::vector<unsigned long> &windows) const
{
    std::vector<long> places(windows.size(), -1);
    Display *display = as_display(display_);
    if (!display)
        return places;
    XSync(display, False);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // The server lists children from the bottom of the stack to the top, so an index is a place:
    // with children A, B, C, a window framed in C gets 2.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return places;
    for (size_t w = 0; w < windows.size(); ++w) {
        // This is 0 when the query fails, and the place then stays -1.
        const ::Window top = top_level_of(display, windows[w]);
        for (unsigned int i = 0; i < count; ++i)
            if (top && children[i] == top)
                places[w] = static_cast<long>(i);
    }
    XFree(children);
    return places;
}

}  // namespace vorl::test
