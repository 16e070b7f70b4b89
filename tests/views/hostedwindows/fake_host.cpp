// fake_host.cpp: a plain X window standing for the host's.
#include "views/hostedwindows/fake_host.h"

#include <X11/Xutil.h>

namespace vorl::test {

// Plays the host with plain Xlib calls on a connection opened here and closed by the destructor.
// Calls that change the window end with XSync, so the server has handled the request on return,
// though a window manager may act on it later; callers wait by polling the queries.
FakeHost::FakeHost(int x, int y, int width, int height) : display_(XOpenDisplay(nullptr))
{
    const Window root = DefaultRootWindow(display_);
    window_ = XCreateSimpleWindow(display_, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                  0, 0xc0c0c0);
    XSizeHints hints{};
    // Marks place and size as the user's choice, which window managers generally honour instead of
    // placing the window themselves.
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display_, window_, &hints);
    XStoreName(display_, window_, "fake host");
    XMapWindow(display_, window_);
    XSync(display_, False);
}

FakeHost::~FakeHost()
{
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

bool FakeHost::viewable(unsigned long window) const
{
    XWindowAttributes attributes{};
    // IsViewable requires the ancestors to be mapped too, including a window manager's frame.
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

unsigned long FakeHost::parentOf(unsigned long window) const
{
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count))
        return 0;
    // The child list is allocated by Xlib and belongs to the caller.
    if (children)
        XFree(children);
    return parent;
}

juce::Rectangle<int> FakeHost::geometry(unsigned long window) const
{
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth))
        return {};
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

juce::Point<int> FakeHost::origin() const
{
    int x = 0, y = 0;
    Window child = None;
    // Translating 0, 0 to the root gives the screen position even when a frame has become the
    // window's parent.
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

void FakeHost::moveTo(int x, int y)
{
    XMoveWindow(display_, window_, x, y);
    XSync(display_, False);
}

void FakeHost::takeFocus()
{
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

bool FakeHost::hasFocus() const
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus == window_;
}

}  // namespace vorl::test
