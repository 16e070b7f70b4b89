// clickscreen.h: the box class "clickscreen", a transparent area that hands its mouse presses and
// releases to the object named by its "listener" attribute ("clickscreen_mousedown",
// "clickscreen_mouseup" with the box, the patcher view, the point and the modifiers). It draws nothing.
#pragma once

#include "vorl/jpatcher_api.h"

struct t_clickscreen {
    t_jbox box;
    object *listener;
};

// Registers the class in "box" (once).
void clickscreen_initclass();

// A press or release at a point of the box (box coordinates), as the view hands them on.
void clickscreen_mousedown(t_clickscreen *x, object *view, t_pt pt, long modifiers);
void clickscreen_mouseup(t_clickscreen *x, object *view, t_pt pt, long modifiers);
