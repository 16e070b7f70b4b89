// jpatcher_bulkupdate.h: keeping patch cords in step with the boxes they join. A box that moved updates
// its cords at once; inside a bulk update it is only marked, and the cords of the marked boxes are
// updated once, when the bulk update finishes.
#pragma once

#include "patcher/model/jpatcher.h"

// Opens a bulk update: a temporary mark level, cleared on every box, and the bulk-update flag. Boxes
// moved from now on are marked instead of updating their cords.
void jpatcher_beginbulkupdate(_jpatcher *p);
// Updates every cord whose source or destination carries the mark, closes the level and clears the
// flag. The flag is one byte: finishing a bulk update begun inside another ends the outer deferral too.
void jpatcher_finishbulkupdate(_jpatcher *p);

// What the patcher does with its cords when a box's "patching_rect" changed: marks the box during a bulk
// update, else updates each cord at the box.
void jpatcher_boxmoved(_jpatcher *p, t_jbox *box);

// Recomputes the geometry of every cord of the patcher.
void jpatcher_updatelines(_jpatcher *p);
// An object box ("newobj") takes its text margins again as the tall-box setting says, applies its
// patching rectangle again so that its size follows them, updates its cords and is redrawn. Other
// boxes are left alone.
void jpatcher_updatetallnewobj(t_jbox *box, _jpatcher *p);

// List walks over the patcher's cords (each answers 0). The first updates the cord when the box is its
// source or destination; the second when one of its boxes carries the patcher's current mark.
long jpatchline_updateifconnected_func(object *cord, t_jbox *box);
long jpatchline_updateifboxmarked_func(object *cord);
