// jpatchline_drawpath.h: a cord's drawing path, built in patching coordinates from its ends and
// midpoints (curved or straight, corners rounded) in a private off-screen context and cached in the cord
// until its geometry changes; and the process-wide curved-cords state with its switching animation.
#pragma once

#include "patcher/model/jpatchline_record.h"
#include "vorl/jgraphics.h"

// Builds the path (and its bounds) from the cord's present geometry, replacing the cached ones.
void jpatchline_updatepath(_jpatchline *x);
// Adds to the context's path a curve from (x1, y1) to (x2, y2) with the curvature c, wiggling while the
// progress p is below 1 (a settling cord).
void jpatchline_curveto(t_jgraphics *g, double c, double p, double x1, double y1, double x2, double y2);
// The cached path, built first when absent (still null when the cord has no start).
t_jpath *jpatchline_getpath(_jpatchline *x);
// The path's outline stroked at the cord width (mitred joins, rounded caps), cached with the path.
t_jpath *jpatchline_getstrokedpath(_jpatchline *x);
// "getbounds": the path's extent with a margin, (0, 0, 0, 0) when no path can be built.
void jpatchline_getbounds(_jpatchline *x, t_rect *bounds);
// Whether the cached path was built from other settings than the present ones, or the cord animates, so
// that painting must build it again.
bool jpatchline_pathstale(_jpatchline *x);
// The width cords are stroked at: the patcher's cord width less 1 when above 1.
double jpatchline_strokewidth(const _jpatchline *x);

// The curved-cords state, the preference "patchline_curved" (off at first).
bool jpatchline_curved();
long jpatchline_attrget_patchline_curved(object *prefs, void *attr, long *argc, atom **argv);
// Switches the state: 1000 ms of animation switching on, 500 off, 2500 with Shift held; none while the
// application starts.
long jpatchline_attrset_patchline_curved(object *prefs, void *attr, long argc, atom *argv);
