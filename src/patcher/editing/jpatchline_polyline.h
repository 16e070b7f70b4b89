// jpatchline_polyline.h: the cords' "hittest" and "route" as a plain polyline through the midpoints,
// standing in for the patch-cord views' own until those exist; the router finds its path with the grid
// search.
#pragma once

#include "patcher/model/jpatchline_record.h"

// "hittest" (rectangle, out part): the part is the first segment of the path that the rectangle touches,
// else -1. Answers 0.
long jpatchline_hittest(_jpatchline *x, const t_rect *rect, long *part);
// "route": the midpoints become the bends of a path of 3-unit cells, straight steps only, from below the
// source outlet to above the destination inlet, around the patcher's boxes; with no path found within
// 1500 ms the cord is made straight. 0, or -1 for a cord without both ends.
long jpatchline_route(_jpatchline *x);
// Adds "hittest", "route" and the router's "movementcost" to the cord class.
void jpatchline_polyline_addmethods(vorlclass *c);
