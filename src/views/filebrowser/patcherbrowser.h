// patcherbrowser.h: the file browser of a patcher window (class "patcherbrowser" in "box"): a small
// locked patcher of its own that slides out beside the window's left toolbar, showing one category:
// a title, a search field, the category's tabs, its results and the details of the selected one. The
// category owner gives the statements and rows; the shared browser model runs them; a row dragged or
// double-clicked becomes a box in the patcher the browser serves (its target view), through the drag
// object "browserdragger" ("nobox"). Main thread only.
#pragma once

#include "vorl/object.h"

struct t_patcherbrowser;

// Registers "patcherbrowser" and "browserdragger"; once.
void patcherbrowser_classes_initclass();

// The browse command chosen for the view (its toolbar button or menu item), as the view's window's
// controller decides (patcherbrowsercontroller.cpp): the open browser of that command closes (0 is
// answered; a docked one by closing the side bar); otherwise a browser of the command opens for the
// view, sliding out or docked in the side bar (when that is open, or the preference "popupbrowserbar"
// is off), replacing the one open there, and 1 is answered. A command without a category owner opens
// nothing (0). A view without a window frame has no controller: its browsers always slide out.
long patcherbrowser_show(object *view, symbol *command);
// A new browser of the command for the view, docked in its window's side bar or sliding out beside the
// toolbar; null for a command without a category owner, or when its window could not be made.
t_patcherbrowser *patcherbrowser_open(object *view, symbol *command, bool docked);
// Frees the browser (nothing when it is being freed already).
void patcherbrowser_close(t_patcherbrowser *x);
// The browser serves the view from now on (its results go into that view's patcher): the window's other
// tab has become the active one.
void patcherbrowser_updatetargetview(t_patcherbrowser *x, object *view);
bool patcherbrowser_isdocked(t_patcherbrowser *x);
// The category owner of the command for the view's patcher's class namespace ("box" when it has none),
// made on first need and kept for the run; null when the command has none.
object *patcherbrowser_owner(object *view, symbol *command);
symbol *patcherbrowser_classnamespace(object *view);
// The browser open for the view, or null.
t_patcherbrowser *patcherbrowser_of(object *view);
// Its patcher, patcher view, owner and browse command.
object *patcherbrowser_getpatcher(t_patcherbrowser *x);
object *patcherbrowser_getview(t_patcherbrowser *x);
object *patcherbrowser_gettargetview(t_patcherbrowser *x);
object *patcherbrowser_getowner(t_patcherbrowser *x);
symbol *patcherbrowser_getcategory(t_patcherbrowser *x);
