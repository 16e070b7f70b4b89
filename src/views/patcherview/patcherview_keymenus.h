// patcherview_keymenus.h: what single keys typed on an unlocked canvas run (the key-command menu, zoom
// steps, flashing, the cords-under-boxes toggle, delegation), the messages that insert objects into the
// patcher, and the menus that list a patcher's parents.
#pragma once

#include "views/canvas/canvas_view.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"
#include "vorl/jpopupmenu.h"
#include "vorl/menu.h"

extern "C" {

// Key-command methods: (view, argument count, arguments, canvas point).
// A popup of every key command of the patcher's namespace ("key - command", the key "x" disabled); the
// chosen one runs at the popup's point.
void patcherview_keycommandmenu(object *view, long count, atom *atoms, t_pt point);
// The recent object texts (or message texts) of the patcher's namespace as a popup; the choice becomes a
// new object box (or message box) where the popup opened. No recent texts: nothing.
void patcherview_recentobjectmenu(object *view, long count, atom *atoms, t_pt point);
void patcherview_recentmessagemenu(object *view, long count, atom *atoms, t_pt point);
// 1 zooms in one step of the zoom table, -1 out, about the point; other arguments change nothing.
void patcherview_zoomkey(object *view, long count, atom *atoms, t_pt point);
// Flashes what lies under the point, or a square about it (200 units with a non-zero argument, else 100).
void patcherview_hilitekey(object *view, long count, atom *atoms, t_pt point);
// Flips whether cords are drawn under the boxes in an unlocked view.
void patcherview_connectionsunderneathboxeskey(object *view, long count, atom *atoms, t_pt point);
// Passes the key's message on: the global object notifies "keymessage" with the record of the message
// (count, patcher, message, arguments, x, y). Without arguments an error.
void patcherview_delegate(object *view, long count, atom *atoms, t_pt point);

// Insertion: "insertobjdict" (class, attribute text), "insertincenter" (atoms; the point is not used) at the middle of what is
// visible, moved 20 right and down past boxes already there; "dragincenter" (drag) drops there;
// "insertboxtext" (box, text) opens the box for typing with the text.
void patcherview_insertobjdict(object *view, long count, atom *atoms, t_pt point);
void patcherview_inserttextobj(object *view, long count, atom *atoms, t_pt point);
void patcherview_insertincenter(object *view, long count, atom *atoms, t_pt point);
void patcherview_dragincenter(object *view, object *drag);
void patcherview_insertboxtext(object *view, object *box, const char *text);

// "listparents" (menu, command): the patchers around this one, the outermost first, as the command's
// enumerated items, each valued by its distance from the direct parent; one disabled "Parent" at the top.
void patcherview_listparents(object *view, t_jmenu *menu, t_jcommand *command);
// "atbclick" (x, y): a popup of the patchers from the outermost down to this one; the last reopens the
// patcher's file, any other is shown.
void patcherview_atbclick(object *view, long x, long y);

}  // extern "C"

namespace vorl::views {

// Shows a popup at a screen point and answers the chosen id (0: none). The editor's is the popup
// system's; tests put their own.
using PopupChooser = int (*)(t_jpopupmenu *menu, t_pt screen);
PopupChooser set_keymenu_chooser(PopupChooser chooser);

void declare_patcherview_keymenus(vorlclass *c);

}  // namespace vorl::views
