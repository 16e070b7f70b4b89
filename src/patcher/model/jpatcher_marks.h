// jpatcher_marks.h: the patcher's temporary marks, nested levels of one bit each set on boxes, so that
// an operation can mark a set of boxes in constant time per box without allocating a set. Levels are
// closed in the reverse order of opening by the code that opened them; marks stay on boxes after a
// level closes until the next operation on that level clears them.
#pragma once

#include "patcher/model/jpatcher.h"

// Opens a level (its bit becomes the current mark) and closes it. Opening past the 64th level is
// refused (-1) with a bug report rather than marking with no bit; a refused level is not closed.
long jpatcher_box_pushtemp(_jpatcher *p);
void jpatcher_box_poptemp(_jpatcher *p);
// Clears the current mark on every box of the patcher.
void jpatcher_box_cleartemp(_jpatcher *p);
// Sets the current mark on every box the atoms name (object atoms and monikers, symbol atoms as box
// ids); without an open level nothing is marked and a bug is reported.
void jpatcher_box_marktemp(_jpatcher *p, long argc, atom *argv);
// Sets (flag non-zero) or clears the current mark on the box.
void jpatcher_box_settemp(_jpatcher *p, t_jbox *box, long flag);
// The current mark's bit of the box's word (0 for a null box or no open level).
uint64_t jpatcher_box_checktemp(_jpatcher *p, t_jbox *box);

// List walks over boxes and cords (each answers 0). The box walks take a record holding the patcher
// whose current mark they clear or count; the cord walks use the cord's own plain flag and a count.
struct jpatcher_tempcount {
    _jpatcher *patcher;
    long count;
};
long jbox_cleartemp(t_jbox *box, jpatcher_tempcount *record);
long jbox_counttemp(t_jbox *box, jpatcher_tempcount *record);
long jpatchline_cleartemp(object *cord, long *count);
long jpatchline_counttemp(object *cord, long *count);
