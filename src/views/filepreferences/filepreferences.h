// filepreferences.h: the search-path editor in its least form, for an owner that keeps its own slots
// (a project's search paths): the object "filepreferences" with its window, a locked patcher holding
// one "fpviewer" box, a table of the owner's slots (number, name, path, subfolders and, when asked,
// embedded) that edits them through the owner's "pathslot_" messages. Its clients hear "wclose" when the
// window closes. The application's own list and the window's commands are not built yet.
#pragma once

#include "vorl/object.h"

// Registers "filepreferences" (in "nobox"), once; its window's box "fpviewer" (in "box") is registered
// when the first window is made.
void filepreferences_initclass();
// Shows the object's window, making it first when there is none, and fills its rows.
void filepreferences_doshow(object *x);

namespace vorl::views::filepreferences {

// The window's patcher and its viewer box, null while there is none.
object *window_of(object *x);
object *viewer_of(object *x);
// The viewer's rows, made again for the owner's slots.
void refresh_rows(object *viewer);

}  // namespace vorl::views::filepreferences
