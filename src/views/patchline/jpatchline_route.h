// jpatchline_route.h: laying a cord around the boxes of its patcher. The cord searches a grid of 3-unit
// cells with the editing code's grid search, as that search's client, and its bends become midpoints.
#pragma once

#include <cstdint>

#include "patcher/editing/astar.h"
#include "patcher/model/jpatchline_record.h"

// "route": 0 when a path was found and set as the cord's midpoints; else the search's failure code,
// after the cord was lined up instead. Boxes that enclose an end's box (panels behind it) are no
// obstacles; the search stops after 1500 ms.
long jpatchline_route(_jpatchline *x);
// "movementcost", which the search asks of its client for each step: the default step cost, doubled
// for a bend, times 10 off the canvas (a negative cell), 50 into a box, 2 into the 10-unit margin around
// one.
int64_t jpatchline_movementcost(_astar *search, _astarnode *from, int64_t cx, int64_t cy, int64_t direction);
