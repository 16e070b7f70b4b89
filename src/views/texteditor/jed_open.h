// jed_open.h: opening texts in new text editor windows that no object owns: a file read whole (or the
// text form of a compiled patcher), the text form of a message buffer, and a file the user chooses in
// the open dialog.
#pragma once

#include "vorl/binbuf.h"

// Opens the file in a new window titled by its name: what setting the text answered (0 when it is
// shown), or -1 when nothing could be read. A compiled patcher whose name has no text suffix opens
// untitled, so that saving it asks for a new name.
long jed_openfile(const char *name, short path);
// Opens the buffer's text in a new untitled window.
void jed_binbuf(binbuf *contents);
// The open dialog over patchers and texts, remembered under its own key; the chosen file opens as text.
void jed_open();
