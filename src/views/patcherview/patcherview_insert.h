// patcherview_insert.h: inserting new boxes into the patcher a view shows, at a point of its canvas,
// and opening and closing a box of the view for typing.
#pragma once

#include "views/canvas/canvas_view.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"

struct _dictionary;

extern "C" {

// Makes a box of the box dictionary (which stays the caller's) as one undoable insertion for the view:
// selected, fitting its text, in front and in sight, opened for typing when it is a lone typed box, and
// moved out of the way when the mouse has not moved since the previous insertion.
void patcherview_doinsert(object *view, _dictionary *box);
// Makes a box from the atoms as box text ("message", "button @size 20"), at the point unless the text
// places it, with the extra dictionary's entries (may be null) merged in.
void patcherview_insertobj_withdictionary(object *view, long count, atom *atoms, t_pt point, _dictionary *extra);
// The first atom names the class: a user-interface box class makes that box, "newobj" an empty object
// box, any other an object box with the atoms as its text. With the patcher's whole-number coordinates
// the point is rounded first.
void patcherview_insertobjectat(object *view, long count, atom *atoms, t_pt point);
// Makes a message box at the point and sets it to the text: a text with blanks as its atoms, else the one
// atom.
void patcherview_insertmessageat(object *view, long count, atom *atoms, t_pt point);
// The key command "insertobj" (count, atoms, point): patcherview_insertobjectat.
void patcherview_insertobj(object *view, long count, atom *atoms, t_pt point);
// "begineditbox" (box): the box's view starts editing its text.
void patcherview_begineditbox(object *view, t_jbox *box);
// "seteditboxcaretposition" (position) and "seteditboxhighlightedregion" (start, length; a negative
// length reaches the end): the caret and the selection of the box being typed into; nothing without one.
void patcherview_seteditboxcaretposition(object *view, long position);
void patcherview_seteditboxhighlightedregion(object *view, long start, long length);
// "endeditbox": ends the text editing in the view's canvas, entering what was typed; the object of the
// box edited (perhaps made again by the edit), null when none was open.
object *patcherview_endeditbox(object *view);
// The signature of the view's key-command methods, which the canvas calls directly.
typedef void (*patcherview_keycommand_fn)(object *view, long count, atom *atoms, t_pt point);

}  // extern "C"

namespace vorl::views {

// The creation flags of an insertion with the mouse at that global point, which is remembered for the
// next one.
long patcherview_insertionflags(bool presentation, bool shift, t_pt mouse);
// Adds "insertobj", "begineditbox" and the two edit-box messages to the class "patcherview".
void declare_patcherview_insert_messages(vorlclass *c);

}  // namespace vorl::views
