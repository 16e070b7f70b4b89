// jed.h: the text editor window object ("jed" in "nobox"), until the text-editing subsystem's own
// window replaces it: a window showing a text that the user can read, select, copy and edit, titled by
// its "title" attribute, or by its file's name ("filename" attribute; "filepath" the file's whole path
// name). It answers "settext" (text, encoding), "settextwithlength" (text, length, encoding), "gettext"
// (out text), "filename" (name, path), "vis", "openwindow", "invis" and "wclose"; closing its window
// frees an object that has no owner.
#pragma once

#include <string>

#include "vorl/object.h"

// Registers "jed" in "nobox" unless a class of that name is there already.
void jed_initclass();
// A new text editor window for the owner (null for none); shown at once unless flags has bit 1.
object *jed_new(object *owner, long flags);
// Frees the editors without an owner that are still open (their windows are theirs alone): at quit,
// before the toolkit goes.
void jed_freeownerless();

namespace vorl::views {

// The text the editor shows, as UTF-8.
std::string jed_text(object *editor);
// Whether its window is on the screen.
bool jed_isshowing(object *editor);

}  // namespace vorl::views
