// patcherview_modes.h: a patcher view's modes (locked, presentation), the operations that touch its
// selection (adding boxes and cords, deselecting everything) and bringing boxes into sight.
#pragma once

#include "vorl/atom.h"
#include "vorl/jpatcher_api.h"

extern "C" {

// Locks or unlocks the view: only in the editor and for an editable patcher; unlocking asks the
// patcher's associated object ("adjustlocked"), which may keep the view locked. The canvas ends its
// typing and drawn cords and shows its content again; the title, the patcher and the menus hear of it.
void patcherview_setlocked(object *view, long locked);
// Switches presentation on or off (in any target); the content changes with an animation.
void patcherview_setpresentation(object *view, long on);
// Adds the boxes (object atoms) that have views here to the box selection; in presentation only those
// in it.
void patcherview_addboxestoselection(object *view, long count, atom *atoms);
// Adds the cords (object atoms) that have views here to the cord selection; nothing in presentation.
void patcherview_addlinestoselection(object *view, long count, atom *atoms);
// Deselects every box, then every cord.
void patcherview_deselectall(object *view);
// Brings the boxes (box or object atoms) into sight: with tinge, a tinge flashes over their span (an
// object answering "tingeaction" with the matching action atom and a set handled flag shows itself
// instead and is left out); else, with scroll, the canvas scrolls to show them while it shows both
// scroll bars. The tinge when tinge and keep are both set, else null.
void *patcherview_showboxes(object *view, long count, atom *boxes, atom *actions, bool scroll, bool animate,
                            bool tinge, bool keep);

}  // extern "C"
