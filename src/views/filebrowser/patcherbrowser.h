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

// The browse command chosen for the view: the browser of that command closes when it is open (and 0 is
// answered); otherwise a browser of the command opens for the view, replacing the one open there, and 1
// is answered. A command without a category owner opens nothing (0).
long patcherbrowser_show(object *view, symbol *command);
// The browser open for the view, or null.
t_patcherbrowser *patcherbrowser_of(object *view);
// Its patcher, patcher view, owner and browse command.
object *patcherbrowser_getpatcher(t_patcherbrowser *x);
object *patcherbrowser_getview(t_patcherbrowser *x);
object *patcherbrowser_getowner(t_patcherbrowser *x);
symbol *patcherbrowser_getcategory(t_patcherbrowser *x);
