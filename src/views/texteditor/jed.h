// jed.h: the text editor window object ("jed" in "nobox"): one text edited in a window, for an owner
// object (which is offered every command first, may save the text itself and gets the final text back
// when the window goes) or as a file of its own. Its syntax comes from the owner ("getsyntax") or the
// file name's suffix and chooses the colouring; its "dirty" follows the text's save point; its window is
// titled by "title", or by the file's name ("filename"; "filepath" the file's whole path name), and
// windows titled alike share one remembered place while the application runs. A "scratch" text closes
// without asking. Closing its window frees the object.
#pragma once

#include <string>

#include "vorl/object.h"

namespace vorl::views {
class JedFrameComponent;
}

// Registers "jed" in "nobox", with the editor implementation and the text editor font preferences,
// unless a class of that name is there already.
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
// The view of a window (null for another object or another kind of editor).
JedFrameComponent *jed_frame(object *editor);

}  // namespace vorl::views
