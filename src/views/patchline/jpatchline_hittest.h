// jpatchline_hittest.h: which part of a cord crosses a rectangle, for picking and selecting cords.
#pragma once

#include "patcher/model/jpatchline_record.h"

// "hittest" (x, y, width, height, in patching coordinates): the result is the number of the first
// segment crossing the rectangle's edges (a cord without midpoints is segment 0, tested along its
// drawing path; a pending cord's last segment is never reported), or -1. Fails (-1) with fewer than four
// arguments or without a path.
long jpatchline_hittest(_jpatchline *x, symbol *s, long argc, atom *argv, atom *rv);
// Whether the segment crosses an edge of the rectangle (a segment wholly inside touches none).
bool jpatchline_lineintersectsrect(t_pt p1, t_pt p2, const t_rect &rect);
// The toolkit's segment intersection test of (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4).
bool juce_lineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
