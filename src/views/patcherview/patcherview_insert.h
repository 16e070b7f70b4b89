// patcherview_insert.h: inserting new boxes into the patcher a view shows, at a point of its canvas,
// and opening and closing a box of the view for typing.
#pragma once

#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"

extern "C" {

// Makes an object box at the canvas point, in front, as one undoable insertion; its text is the first
// atom's symbol when there are atoms, else empty. With autocomplete set the new box is opened for
// typing at once. The new box, or null.
t_jbox *patcherview_inserttextobj_autocomplete(object *view, long count, atom *atoms, t_pt point, long autocomplete);
// The key command "insertobj" (count, atoms, point): the first atom names the class; "newobj" makes an
// empty new-object box, any other a new-object box with the atoms as its text.
void patcherview_insertobj(object *view, long count, atom *atoms, t_pt point);
// "begineditbox" (box): the box's view starts editing its text.
void patcherview_begineditbox(object *view, t_jbox *box);
// Ends the text editing in the view's canvas, entering what was typed; nothing when none is open.
void patcherview_endeditbox(object *view);
// The signature of the view's key-command methods, which the canvas calls directly.
typedef void (*patcherview_keycommand_fn)(object *view, long count, atom *atoms, t_pt point);

}  // extern "C"

namespace vorl::views {

// Adds "insertobj" and "begineditbox" to the class "patcherview".
void declare_patcherview_insert_messages(vorlclass *c);

}  // namespace vorl::views
