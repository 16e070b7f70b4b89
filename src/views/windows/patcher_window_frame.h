// patcher_window_frame.h: what a patcher window and its canvas ask of the frame that surrounds the canvas
// (the room its bars take, whether it is moving the window, which view it shows, its browser side bar),
// so that they need not know the frame itself, which is built over them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class PatcherWindowFrame {
public:
    virtual ~PatcherWindowFrame() = default;
    // The room that toolbars, bars and the drawer take around the canvas on each side.
    virtual juce::BorderSize<int> getBarsRoom() const = 0;
    // True while the frame animates its window's bounds: nobody else should then change them.
    virtual bool isAnimatingWindow() const = 0;
    // The view whose patcher the frame shows now.
    virtual object *getActivePatcherview() const = 0;
    // The side bar that docks the file browser: opened or closed, and its bar while it is open (null
    // while closed).
    virtual void setBrowserBarVisible(bool visible) = 0;
    virtual juce::Component *getBrowserBarComponent() const = 0;
    // The side bar covered by a screen that takes its clicks (disabled), or uncovered; nothing while it
    // is closed.
    virtual void disableBrowserBar(bool disabled) = 0;
    // The window's browser controller ("patcherbrowsercontroller"), made on first need.
    virtual object *getBrowserController() = 0;

    // The frame of a component that a view answered as its frame; null for anything else.
    static PatcherWindowFrame *of(juce::Component *frame) { return dynamic_cast<PatcherWindowFrame *>(frame); }
};

}  // namespace vorl::views
