// jpatcher_connections.h: questions about sets of boxes and the cords between them: which cords join
// chosen boxes, cross the border of the set, enter or leave it; how many cords a box has; which inlet
// or outlet lies nearest to a point; which boxes lie nearest below a box; what is reached downstream.
// Sets are marked on one temporary mark level of their own, so callers may hold marks of their own.
#pragma once

#include "patcher/model/jpatcher.h"

// The cords of the patcher (head first, newest first) whose source and destination box are both in
// the set the atoms name (object atoms, monikers or box ids; atoms naming nothing are passed over),
// whose source or destination is, whose destination is, or whose source is. The out array is new
// (freed with sysmem_freeptr) and null when the count is 0. 0; -1 for a null out pointer or when no
// mark level could be opened; -4 when the array could not be had.
long jpatcher_getfullyconnectedlines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines);
long jpatcher_getsemiconnectedlines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines);
long jpatcher_getinletlines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines);
long jpatcher_getoutletlines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines);

// The number of cords ending at the box and leaving it (either out pointer may be null). 0.
long jpatcher_getboxconnectioncounts(_jpatcher *p, t_jbox *box, long *incoming, long *outgoing);

// Compacts the list of box atoms in place, keeping in order the non-null boxes that are not named by
// the set (excludeboxes) or that do not carry the current mark (excludemarkedboxes); *length becomes
// the new length. excludeboxes answers -1 for a null argument, both 0 otherwise.
long jpatcher_excludeboxes(_jpatcher *p, long argc, atom *argv, long *length, atom *list);
long jpatcher_excludemarkedboxes(_jpatcher *p, long *length, atom *list);

// The inlet (outlet) nearest to the point (x, y), in the view's coordinates, among the boxes of the
// list; a box under the point beats boxes around it, and a box lying over the best one takes over.
// The out values are null and -1 when the list has none. 0, or -1 for a null patcher or atom array.
long jpatcher_nearestinlet(_jpatcher *p, object *view, long argc, atom *argv, t_jbox **box, long *index, double x,
                           double y);
long jpatcher_nearestoutlet(_jpatcher *p, object *view, long argc, atom *argv, t_jbox **box, long *index, double x,
                            double y);

// Marks everything downstream of the box: every box reached along cords whose mark word is 0 gets the
// word 1, and the patcher's current-mark word counts them. Runs with no mark level open (the caller
// has set the words itself).
void jpatcher_markconnected(_jpatcher *p, t_jbox *box);

// The neighbour search: at most `wanted` boxes nearest to the reference point, measured from each
// box's top edge (the vertical distance to its top plus the horizontal distance to its top middle).
// The reference box, boxes without inlets (unless flag 0x01 is set) and boxes whose class is among the
// names (ended by the empty symbol) are passed over. The boxes and distances arrays hold `wanted`
// entries; `count` is how many are held.
struct jpatcher_neighbors {
    t_jbox *reference;
    t_pt point;
    long flags;
    symbol **classes;
    long wanted;
    long count;
    t_jbox **boxes;
    double *distances;
};
// One step of the search, for one box; 0.
long jpatcher_getneighbors_iterfun(t_jbox *box, jpatcher_neighbors *search);

// One step of moving boxes: a cord with midpoints whose source box is the box that moved and whose
// destination box is among the moved boxes has its midpoints shifted by the offset, so cords between
// two moved boxes move once, through their source. 0.
struct jpatcher_linemove {
    t_jbox *moved;
    double dx;
    double dy;
    long count;
    atom *boxes;
};
long jpatcher_offsetlines(object *cord, jpatcher_linemove *move);

// Frees the cord when its outlet or inlet is the object in the atom (a step over the patcher's cords;
// the middle arguments are not used).
void jpatcher_freelineifattached(object *cord, void *, void *, atom *io);
