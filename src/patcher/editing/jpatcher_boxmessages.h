// jpatcher_boxmessages.h: the patcher messages that remove boxes, change their drawing order and
// background layer, and find boxes near a box or downstream of a set, with the plain calls that list a
// patcher's boxes. Boxes are named by object atoms (a box, the object it holds, or a moniker) or by box
// ids.
#pragma once

#include "patcher/model/jpatcher.h"

// All boxes as object atoms, newest first, in a new array (null when there are none). 0; -1 for a
// missing out pointer or when the array could not be had.
long jpatcher_getboxes(_jpatcher *p, long *count, atom **boxes);
// The n-th box of the list (0 the newest), or null.
t_jbox *jpatcher_getnthobject(_jpatcher *p, long n);
// The value stored on the box's object under "No" (0 when none).
long jpatcher_box_check_no(_jpatcher *p, t_jbox *box);

// "remove": frees every named box of this patcher (the box tells its listeners "free"); ids and objects
// naming no box are skipped. 0; -1 without arguments or while the debugger's trace loop runs. Off the
// main thread the whole message is queued to the main thread, where views and names live.
long jpatcher_remove(_jpatcher *p, symbol *s, long argc, atom *argv);
// "replace" (a dictionary whose "boxes" holds the replacement box first, an optional integer flag that
// keeps the targets' appearance, then the target boxes): each target is removed and a box made from
// the replacement takes its id, scripting name, position, drawing-order place and cords. The result
// of the last paste; -1 for missing arguments or when no target was replaced.
long jpatcher_replace(_jpatcher *p, symbol *s, long argc, atom *argv);
// "deleteobj": the same as "remove" for one box given directly.
void jpatcher_deleteobj(_jpatcher *p, t_jbox *box);

// Drawing order and background: the named boxes are sent "bringtofront" or "bringforward" walking the
// list from the first box to the last, "sendtoback" or "sendbackward" walking from the last to the
// first; "includebg" and "excludebg" set "background" to 1 or 0 from the last to the first. 0.
long jpatcher_bringtofront(_jpatcher *p, symbol *s, long argc, atom *argv);
long jpatcher_sendtoback(_jpatcher *p, symbol *s, long argc, atom *argv);
long jpatcher_bringforward(_jpatcher *p, symbol *s, long argc, atom *argv);
long jpatcher_sendbackward(_jpatcher *p, symbol *s, long argc, atom *argv);
long jpatcher_includebg(_jpatcher *p, symbol *s, long argc, atom *argv);
long jpatcher_excludebg(_jpatcher *p, symbol *s, long argc, atom *argv);

// At most `wanted` boxes near the middle of the box's bottom edge (not sorted by distance), passing
// over boxes without inlets unless flag 0x01 is set and boxes whose class is among the names (ended by
// the empty symbol or null). The out array is new (null when none). 0, or -1 for missing arguments.
long jpatcher_getneighbors(_jpatcher *p, t_jbox *box, long flags, long wanted, symbol **classes, long *count,
                           atom **boxes);
// The named boxes and every box downstream of them, in box-list order, as a new array. 0, or -1 for
// missing out pointers or a mark level already open.
long jpatcher_findconnected(_jpatcher *p, long argc, atom *argv, long *count, atom **boxes);

// Adds the messages above to the patcher class, with "replace" and "newobject" (jpatcher_paste.h), which
// boxes send when they make another box in their place.
void jbox_messages_addmethods(vorlclass *c);
