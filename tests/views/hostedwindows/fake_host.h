// fake_host.h: the partner host of the hosted edition as the tests of this folder play it: a plain X
// window made with Xlib on a connection of its own, mapped (and framed, under a window manager), that
// can move and take the keyboard focus.
#pragma once

#include <X11/Xlib.h>

#include <juce_graphics/juce_graphics.h>

namespace vorl::test {

class FakeHost {
public:
    // A window of that size whose inside starts near (x, y) of the screen, shown.
    FakeHost(int x, int y, int width, int height);
    ~FakeHost();
    FakeHost(const FakeHost &) = delete;
    FakeHost &operator=(const FakeHost &) = delete;

    unsigned long id() const { return window_; }
    // Whether the window shows on the screen (a window manager maps it in its own time).
    bool viewable() const { return viewable(window_); }
    // The top-left corner of its inside on the screen.
    juce::Point<int> origin() const;
    void moveTo(int x, int y);
    void takeFocus();
    bool hasFocus() const;

    // What the display says of any window: whether it shows, its parent, and its place in its parent.
    bool viewable(unsigned long window) const;
    unsigned long parentOf(unsigned long window) const;
    juce::Rectangle<int> geometry(unsigned long window) const;

private:
    Display *display_;
    Window window_;
};

}  // namespace vorl::test
