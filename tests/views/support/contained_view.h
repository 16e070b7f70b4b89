// contained_view.h: a stand-in patcher view for the boxes that show a component of their own: it takes
// what a box hands it with "setcontainedcomponent" and owns it, as a patcher view does, and can show it
// in a window of its own for tests that click.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "vorl/object.h"

namespace vorl::test {

class ContainedView {
public:
    ContainedView();
    ~ContainedView();
    ContainedView(const ContainedView &) = delete;
    ContainedView &operator=(const ContainedView &) = delete;

    // The view object to pass as the box's patcher view.
    object *get() const { return view_; }
    // The component the box handed over last, or null.
    juce::Component *contained() const;
    // The box that handed it over.
    object *box() const;
    // Deletes the component now, as a view that goes deletes it.
    void drop();
    // Puts the contained component, sized w by h, alone on the desktop at (10, 10) and lets the toolkit
    // show it.
    void show(int w, int h);

private:
    object *view_;
};

// Sends the toolkit's messages for a while, so that what was posted runs and windows show.
void run_toolkit(int ms = 20);
// Sends the toolkit's messages until done answers true or the time is over (what a window manager does
// can take seconds on a busy machine): whether it answered true.
bool run_toolkit_until(const std::function<bool()> &done, int ms = 20000);
// Asks for the window to come to the front until active answers true or the time is over, waking the
// toolkit's handling of events on each pass: the window manager's focus change can otherwise wait
// unhandled in the toolkit's queue until something more arrives. Whether it answered true.
bool bring_to_front_until(juce::Component &window, const std::function<bool()> &active, int ms = 20000);
// Sends the toolkit's messages until it counts the application as the foreground one (which it learns
// from the window's focus events), waking its handling of the window's events on each pass: whether it
// came to count it so in time. Menus close at once, unchosen, while it does not.
bool run_toolkit_until_foreground(const juce::Component &window, int ms = 20000);

// A press and release of the left button at (x, y) of the component, through its window's peer, as the
// display would deliver them.
void click_through_peer(juce::Component &c, int x, int y, bool doubleClick = false);

}  // namespace vorl::test
