// box_gesture.h: the state of one press-drag-release on a patcher component's canvas or its boxes: what
// the press hit, with which keys and in which lock state, and what the release is to do. Only the press
// mode of the gesture before outlives a gesture (a double click on the canvas asks whether both presses
// were on the canvas).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/canvas/hittest_result.h"

namespace vorl::views {

struct BoxGesture {
    // What the press hit: nothing (the canvas), a box's content or body, its sizer, an inlet or outlet
    // (with index), or a cord.
    _HitTestResult mode = HitTestNone;
    _HitTestResult previousMode = HitTestNone;
    // The inlet or outlet number, or the sizing handle's mode.
    long index = 0;
    // The view was locked at the press.
    bool locked = false;
    juce::ModifierKeys modifiers;
    // The release opens the pressed box's text.
    bool editOnRelease = false;
    // The drag moves copies of the selected boxes.
    bool duplicating = false;
    // The press added the box, or the cord, to the selection (a Shift-release leaves it selected).
    bool boxSelectedByPress = false;
    bool patchlineSelectedByPress = false;

    // A box's body or content: a press there moves or selects boxes.
    static bool isBoxBody(_HitTestResult part) { return part == HitTestContent || part == HitTestBox; }

    bool onCanvas() const { return mode == HitTestNone; }
    bool onBoxBody() const { return isBoxBody(mode); }

    // The gesture is over: its mode becomes the previous one and what it pressed is forgotten.
    void release()
    {
        previousMode = mode;
        mode = HitTestNone;
        index = 0;
    }
};

}  // namespace vorl::views
