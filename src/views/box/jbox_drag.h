// jbox_drag.h: what a box offers when something is dragged onto it: a message box connected to it for
// a dragged attribute or message, a prototype, a colour for each of its colour attributes, or whatever
// its object offers; and the drop actions that carry them out.
#pragma once

#include "vorl/class.h"
#include "vorl/jdrag.h"
#include "vorl/jpatcher_api.h"

extern "C" {

// The "jbox" hook: "acceptsdrag", "dragenter", "dragexit", "dragmove", "dragdrop" and the drop actions.
void jbox_register_drag(vorlclass *c);

// True when the box offered at least one drop action for the drag in that view.
long jbox_acceptsdrag(t_jbox *box, t_jdrag *drag, object *view);
void jbox_dragenter(t_jbox *box, t_jdrag *drag, object *view);
void jbox_dragexit(t_jbox *box, t_jdrag *drag, object *view);
void jbox_dragmove(t_jbox *box, t_jdrag *drag, object *view);
// Runs the chosen action at the drop point; the box may go away in it.
void jbox_dragdrop(t_jbox *box, t_jdrag *drag, object *view, double x, double y);

// Sets the colour attribute named by the data to the drag's first object's colour, as an undoable step.
void drag_applycolor(t_jbox *box, t_jdrag *drag, long index, object *view, symbol *attribute);

}  // extern "C"

namespace vorl::views {

// Whether the box's patcher is locked: as its first view shows it, or its own state before it has one.
bool jbox_patcherlocked(t_jbox *box);
// Whether a drag is over the box now, and the view of the drop in progress (null when none).
bool jbox_draghovered(t_jbox *box);
object *jbox_dropview(t_jbox *box);

}  // namespace vorl::views
