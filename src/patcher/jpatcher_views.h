// jpatcher_views.h: what the patcher keeps about its views and passes up its tree: the box listeners
// the box views report mouse events to, the dirty state that climbs to the enclosing file, the locked
// state computed from the views, and which view or patcher can be shown.
#pragma once

#include "patcher/jpatcher.h"

// Box listeners: the list is made with the first and freed with the last (the field is null without
// listeners); removing an object that is not listening changes nothing.
void jpatcher_addboxlistener(_jpatcher *p, object *listener);
void jpatcher_removeboxlistener(_jpatcher *p, object *listener);

// Notifies the views "dirty" and does the same for each enclosing patcher, up to and including the
// first one that is saved as a file of its own.
void jpatcher_updatedirty(_jpatcher *p);

// A view's notification: on "locked" (not in the runtime target), the patcher's "locked" attribute
// becomes 1 when every view is locked, else 0.
void jpatcher_viewnotify(_jpatcher *p, object *view, symbol *message);

enum : long {
    JPATCHER_GETVIEW_VISIBLE = 0x01,    // a visible view
    JPATCHER_GETVIEW_WINDOW = 0x02,     // a view with a window frame
    JPATCHER_GETVIEW_PARENTS = 0x04,    // else ask the parent patcher, recursively
};
// The first view, in list order, that has what the flags ask for; null when none qualifies.
object *jpatcher_getview(_jpatcher *p, long flags);
// Whether the patcher can be shown (1) or not (0).
long jpatcher_canbevisible(_jpatcher *p);
