// jwind.h: the window object of a document window (class "jwind" in "nobox"), made by the object it
// shows, its owner, with object_new_typed("nobox", "jwind", 1, [owner]). Until toolkit windows are
// built it opens none: it keeps its owner and its reference count under the real class name, so the
// real window object replaces it without changing its callers.
#pragma once

#include "vorl/object.h"

struct _jwind {
    object ob;
    void *obex;
    void *component;
    object *owner;
    long refcount;
};

// Registers the class "jwind" in "nobox", once.
void jwind_initclass();
