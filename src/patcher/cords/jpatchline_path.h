// jpatchline_path.h: dragging one middle segment of a cord's path, which the editing code does through
// the controller and the cord views offer as the cord's "movesegment".
#pragma once

#include "patcher/model/jpatchline_record.h"

// Segment i of a cord with midpoints M1 ... Mn joins Mi to Mi+1; only 1 <= i <= n - 1 can move (the
// first and the last stay on their iolets). Both midpoints move by (dx, dy); unless free, a vertical
// segment moves only sideways and a horizontal one only up or down. The views are told. 0, or -1 for a
// segment that cannot move.
long jpatchline_movesegment(_jpatchline *x, long segment, double dx, double dy, long free);
// "movesegment" as a typed message (segment, dx, dy, optional free flag): -1 with fewer than three
// arguments, else the move's answer, which is also the result.
long jpatchline_movesegment_typed(_jpatchline *x, symbol *s, long argc, atom *argv, atom *rv);
