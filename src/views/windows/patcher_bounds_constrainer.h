// patcher_bounds_constrainer.h: the size limits of a patcher window while it is resized. The limits
// (50 x 50 to 32768 x 32768 unless the window object's "constrain" changes them) are those of the
// patcher area, the canvas inside the frame's bars, not of the window: a resize converts the window's
// bounds to the canvas's, clamps the edges being dragged there and converts back. The window's native
// window and its own border (title bar, menu bar, resizable edge) are kept here, told again by the
// window whenever it lays itself out or gets or loses a native window: asking the toolkit for them on
// every mouse move of a drag costs several searches of the desktop's native windows. The window
// manager's frame is read from the native window each time, since it changes without telling anyone.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class PatcherFrameComponent;
class VorlTopLevelWindow;

class PatcherBoundsConstrainer final : public juce::ComponentBoundsConstrainer {
public:
    // Takes the owner's frame (its "getframecomponent_nosearch" answer), when it has one, for the
    // window it constrains.
    PatcherBoundsConstrainer(object *owner, VorlTopLevelWindow &window);

    // The bounds are those of the native window with its frame. Without the frame the toolkit's own
    // check applies; a frame outside a patcher window leaves the bounds alone; a plain move is free.
    void checkBounds(juce::Rectangle<int> &bounds, const juce::Rectangle<int> &previousBounds,
                     const juce::Rectangle<int> &limits, bool isStretchingTop, bool isStretchingLeft,
                     bool isStretchingBottom, bool isStretchingRight) override;

    // Reads the window's native window and border again: the window calls it after each layout and each
    // change of its native window, the only times they can change.
    void windowChanged();

private:
    // The owner's "constrain_aspect" may change the window rectangle (only for an owner that has one).
    void askOwnerForAspect(juce::Rectangle<int> &rectangle) const;

    // The frame, while it lives (a weak reference, which unlike a safe pointer needs no cast to read).
    PatcherFrameComponent *frame;
    juce::WeakReference<juce::Component> frameAlive;
    object *owner;
    bool ownerConstrainsAspect;
    VorlTopLevelWindow &window;
    // Valid while the window is on the desktop: a native window is only made by putting the window there,
    // which always tells it.
    const juce::ComponentPeer *nativeWindow = nullptr;
    juce::BorderSize<int> windowBorder;
};

}  // namespace vorl::views
