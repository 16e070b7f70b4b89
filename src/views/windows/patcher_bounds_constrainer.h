// patcher_bounds_constrainer.h: the size limits of a patcher window while it is resized. The limits
// (50 x 50 to 32768 x 32768 unless the window object's "constrain" changes them) are those of the
// patcher area, the canvas inside the frame's bars, not of the window: a resize converts the window's
// bounds to the canvas's, clamps the edges being dragged there and converts back.
//
// The room between the native window's outer edge and the canvas (the window manager's frame, the
// window's title bar, menu bar and border, the frame's bars) takes several searches of the desktop's
// native windows and a walk over the frame's bars to measure, too much for every mouse move of a drag.
// While the user drags an edge it is measured when the drag starts and again whenever the window lays
// itself out: a title bar, menu bar or frame bar that comes or goes during the drag lays it out. Two
// changes that do not are counted from the next drag on: the window manager's frame, which arrives
// without telling anyone, and a bar that comes while the canvas gives way instead of the window
// growing. Checks outside a drag measure it afresh.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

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
    // A drag of the window's edge or corner begins and ends.
    void resizeStart() override;
    void resizeEnd() override;
    // The window has laid itself out: a drag in progress measures the room again.
    void windowResized();

private:
    // From the native window's outer edge to the window's own edge, and from there to the canvas.
    struct Room {
        juce::BorderSize<int> nativeFrame;
        juce::BorderSize<int> inside;
    };
    // None when the check leaves the bounds alone: the frame is not shown in the window, or the window
    // has no native window.
    std::optional<Room> measureRoom() const;
    // The owner's "constrain_aspect" may change the window rectangle (for an owner that has one).
    void askOwnerForAspect(juce::Rectangle<int> &rectangle) const;

    // The frame, while it lives (a weak reference, which unlike a safe pointer needs no cast to read).
    PatcherWindowFrame *frame;
    juce::WeakReference<juce::Component> frameAlive;
    object *owner;
    bool ownerConstrainsAspect;
    VorlTopLevelWindow &window;
    // The room measured for the drag in progress.
    bool resizing = false;
    std::optional<Room> room;
};

}  // namespace vorl::views
