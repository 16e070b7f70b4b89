// snapshotwindow.h: the snapshot window, class "snapshotwindow" in "nobox": a controller over a small
// locked patcher of its own holding one snapshot list view, showing the snapshots of one object and
// offering the snapshot commands for it. In a document window's sidebar it follows the current tab's
// selection: the one selected box whose object can snapshot, or with nothing selected and the patcher
// setting on, the patcher itself; without a sidebar host it opens as a window of its own.
#pragma once

#include "views/snapshots/snapshotlistview.h"
#include "vorl/object.h"

struct t_snapshotwindow {
    object ob;
    object *patcher;      // owned
    object *patcherview;  // owned
    t_snapshotlistview *listview;
    object *host;
    object *holderwindow;
    object *targetview;
    object *vorlobject;
    object *snapshotobject;
    char dragging;
};

// Registers "snapshotwindow" (and the list view's box class), once; made with the object to show (or
// null) and the sidebar host (or null).
void snapshotwindow_initclass();

namespace vorl::views {

// Whether the patcher snapshots are shown when nothing is selected (shared by every window, not saved).
bool snapshotwindow_showspatchersnapshots();

}  // namespace vorl::views
