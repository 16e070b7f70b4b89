// jpatchline_path.h: a cord's path as the editing code reads and changes it: the points from its start
// through its midpoints to its end, their bounds, moving one segment, and attaching a loose end.
#pragma once

#include <vector>

#include "patcher/model/jpatchline_record.h"

// The start point, the midpoints and the end point, in patching coordinates.
std::vector<t_pt> jpatchline_pathpoints(_jpatchline *x);
// The rectangle around the path's points. 0, or -1 for a null cord or rectangle.
long jpatchline_getbounds(_jpatchline *x, t_rect *bounds);
// "movesegment" (segment, x, y): segment s joins path points s and s + 1; a segment that runs more
// across than down moves to the y, any other to the x, through the midpoints at its ends (the start
// and end points stay on their iolets). 0, or -1 for a segment the path does not have.
long jpatchline_movesegment(_jpatchline *x, long segment, double px, double py);
// "completeconnection" (target box or the object in it, iolet): attaches the cord's loose end, the
// inlet of that number when the destination is missing, else the outlet; 0 when connected, else -1
// with the end left loose.
long jpatchline_attachend(_jpatchline *x, object *target, long iolet);
// Adds "movesegment" and "completeconnection" to the cord class.
void jpatchline_path_addmethods(vorlclass *c);
