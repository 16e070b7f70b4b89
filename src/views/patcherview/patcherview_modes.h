// patcherview_modes.h: a patcher view's modes (locked, presentation) and the operations that touch its
// selection: asking whether a box is selected, adding boxes and cords, deselecting everything.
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

}  // extern "C"
