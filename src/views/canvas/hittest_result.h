// hittest_result.h: the parts of a box that a point of a patcher view's canvas can hit, named once for
// the hit tests of the patcher view and for the box views and handles that act on their answers.
#pragma once

#include <cstdint>

// What a point hits. The index of a hit means the inlet or outlet number for inlets and outlets and the
// handle's sizing mode for a sizer; cords are told apart by the canvas, never by the box hit tests.
typedef enum _HitTestResult : int32_t {
    HitTestNone = 0,
    HitTestContent = 1,  // the object's own area: the mouse belongs to the object
    HitTestInlet = 2,
    HitTestOutlet = 3,
    HitTestSizer = 4,
    HitTestLine = 5,
    HitTestLineLocked = 6,
    HitTestBox = 7  // the box as an editing target, or the margin around a selected box
} t_hittest_result;
