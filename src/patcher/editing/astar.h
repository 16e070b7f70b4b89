// astar.h: a small A* search over an unbounded grid of integer cells, the nobox classes "astar" (the
// search) and "astarnode" (a visited cell). The patch cords' router uses it to find a path around boxes;
// the search knows nothing of cords: its client may supply the step and heuristic costs by method name
// ("movementcost", "heuristiccost"), else the defaults below hold.
#pragma once

#include <cstdint>

#include "vorl/object.h"

namespace vorl::patcher {
struct AstarState;
}

struct _astarnode {
    object ob;
    _astarnode *parent;  // null for the start
    int64_t direction;   // 0 to 7, from the parent
    int64_t x;
    int64_t y;
    int64_t f;  // g + h
    int64_t g;  // cost so far
    int64_t h;  // heuristic to the goal
};

struct _astar {
    object ob;
    object *client;  // asked for "movementcost" and "heuristiccost"; may be null
    int64_t startx;
    int64_t starty;
    int64_t goalx;
    int64_t goaly;
    int64_t straightonly;  // non-zero: only the four straight directions; the caller sets it before a run
    int64_t timelimit;     // ms; the run gives up when more time than this has passed
    vorl::patcher::AstarState *state;  // owned: the open list, the two tables and the nodes of the run
};

// The client's cost methods take the search first, then the arguments of the defaults.
using astar_movementcost_fn = int64_t (*)(_astar *search, _astarnode *from, int64_t x, int64_t y, int64_t direction);
using astar_heuristiccost_fn = int64_t (*)(_astar *search, int64_t x, int64_t y);

// Registers "astar" and "astarnode" in "nobox", once.
void astar_initclass();
// A new search with empty lists, all cells 0 and the straight-only flag clear; null when it could not be
// made.
_astar *astar_new(object *client, int64_t timelimit_ms);
// Releases the search with every node it made; nothing for null.
void astar_free(_astar *x);
// Runs from the start cell to the goal cell: 0 when the goal was reached, -1 when the open list ran
// empty or the time limit passed. Each run starts from empty tables.
long astar_process(_astar *x, int64_t startx, int64_t starty, int64_t goalx, int64_t goaly);
// After a run that reached the goal: a new array (freed with sysmem_freeptr) of count cells, each x then
// y, from the start to the goal inclusive. Count 0 and a null array otherwise. 0, or -1 without a path.
long astar_getpath(_astar *x, long *count, int64_t **cells);
// The default step cost: 14 for a diagonal step of one cell (14 dx when dx equals dy), else 10 (dx + dy).
int64_t astar_movementcost(_astar *x, _astarnode *from, int64_t cellx, int64_t celly, int64_t direction);
// The default heuristic: 10 times the Manhattan distance to the goal.
int64_t astar_heuristiccost(_astar *x, int64_t cellx, int64_t celly);

// A node with every field 0, owned by the caller (object_free).
_astarnode *astarnode_new();
// True when the new node's total cost is at most the listed node's.
long astarnode_cmpfun(_astarnode *added, _astarnode *listed);

// The offsets of the eight directions, y growing downward: 0 up-left, 1 up, 2 up-right, 3 right,
// 4 down-right, 5 down, 6 down-left, 7 left.
extern const int64_t astar_dx[8];
extern const int64_t astar_dy[8];
