// jwind.h: the window object of a document window (class "jwind" in "nobox"), made by the object it
// shows, its owner, with object_new_typed("nobox", "jwind", 1, [owner]). With a display it owns a
// toolkit window (VorlTopLevelWindow) that shows the owner's component; without one it has none and its
// messages do nothing, so that patchers run headless through the same calls.
#pragma once

#include <vector>

#include "vorl/object.h"

namespace vorl::views {
class VorlTopLevelWindow;
}

struct _jwind {
    object ob;
    void *obex;
    vorl::views::VorlTopLevelWindow *component;
    object *owner;
    long refcount;
};

// Registers the class "jwind" in "nobox", once.
void jwind_initclass();
// Deletes the toolkit window of every window object, before the toolkit shuts down; the window
// objects stay, without windows, until their owners free them.
void jwind_deletewindows();
// Every window object, in order of creation (the Window menu visits them).
std::vector<_jwind *> &all_windows();
