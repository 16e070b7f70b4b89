// patcher_bounds_constrainer.h: the size limits of a patcher window while it is resized. The limits
// (50 x 50 to 32768 x 32768 unless the window object's "constrain" changes them) are those of the
// patcher area, the canvas inside the frame's bars, not of the window: a resize converts the window's
// bounds to the canvas's, clamps the edges being dragged there and converts back.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class PatcherWindowFrame;
class VorlTopLevelWindow;

class PatcherBoundsConstrainer final : public juce::ComponentBoundsConstrainer {
public:
    // Takes the owner's frame (its "getframecomponent_nosearch" answer), when it has one, for the
    // window it constrains.
    PatcherBoundsConstrainer(object *owner, VorlTopLevelWindow &window);

    // The bounds are those of the native window with its frame. Without the frame the toolkit's own
    // check applies; a frame outside a patcher window, or animating its window, leaves the bounds
    // alone; a plain move is free.
    void checkBounds(juce::Rectangle<int> &bounds, const juce::Rectangle<int> &previousBounds,
                     const juce::Rectangle<int> &limits, bool isStretchingTop, bool isStretchingLeft,
                     bool isStretchingBottom, bool isStretchingRight) override;

private:
    // The owner's "constrain_aspect" may change the window rectangle.
    void askOwnerForAspect(juce::Rectangle<int> &rectangle) const;

    // The frame, while it lives (a weak reference, which unlike a safe pointer needs no cast to read).
    PatcherWindowFrame *frame;
    juce::WeakReference<juce::Component> frameAlive;
    object *owner;
    bool ownerConstrainsAspect;
    VorlTopLevelWindow &window;
};

}  // namespace vorl::views
