// jpatcher_views.h: what the patcher keeps about its views and passes up its tree: the box listeners
// the box views report mouse events to, the dirty state that climbs to the enclosing file, the locked
// state computed from the views, and which view or patcher can be shown.
#pragma once

#include "patcher/model/jpatcher.h"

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

// Making and reaching views. A new view (class "patcherview" in "nobox") is made with the patcher and,
// when given, one more value (its owner, or the empty symbol for the view inside the holding box), and
// is linked to the patcher; null when no view class is there (a patcher run headless).
object *jpatcher_newview(_jpatcher *p, void *second);
object *jpatcher_makeview(_jpatcher *p, object *parent);
object *jpatcher_getboxview(_jpatcher *p);
// The n-th view in list order (from 0), or null; the first view.
object *jpatcher_getnthview(_jpatcher *p, long n);
object *jpatcher_getfirstview(_jpatcher *p);
// 1 when the box holding the patcher shows a contained view, else 0.
long jpatcher_candisplayview(_jpatcher *p);
// "view" [n] message [arguments]: with a leading integer only the n-th view is sent the message and
// its answer is the result; otherwise every view in list order. Without a message: the number of
// views (or n).
void *jpatcher_view(_jpatcher *p, symbol *s, long argc, atom *argv);

// Showing. "vis" shows the patcher inside an event context naming it; "ownervis" gives the first view
// the owner (or makes a view with it) and shows; "front" and "frontnocheck" show later, with or
// without moving the window back on screen; "wclose" passes "wclose" to every view.
void jpatcher_vis(_jpatcher *p);
void jpatcher_ownervis(_jpatcher *p, object *owner);
void jpatcher_front(_jpatcher *p);
void jpatcher_frontnocheck(_jpatcher *p);
void jpatcher_dofront(_jpatcher *p);
void jpatcher_dofrontnocheck(_jpatcher *p);
void jpatcher_wclose(_jpatcher *p);

// Every view of the patcher and of each subpatcher below it receives "updatetitle".
void jpatcher_updatealltitles(_jpatcher *p);
// Sets the view's zoom factor.
void jpatcher_dosetviewzoomfactor(object *view, double zoom);

// Walk steps (each answers 0): count boxes not in / in the background, count views that own their
// window, and clear the flag when the view is unlocked.
long jpatcher_countfgboxes(t_jbox *box, long *count);
long jpatcher_countbgboxes(t_jbox *box, long *count);
long jpatcher_checkviewclass_cb(object *view, long *count);
long jpatcher_clearifunlocked(object *view, long *flag);

// Tints the selection of the view in the patcher's other views (indexes below count except skip) that
// are unlocked and in the other presentation mode. With the keep flag the answer is a list of
// (view, token) pairs for jpatcher_fadetinges, which fades them and frees the list; else null.
_linklist *jpatcher_checktinge(_jpatcher *p, object *view, long count, long skip, long keep);
void jpatcher_fadetinges(_linklist *tinges);

// The view messages of the class "jpatcher".
void jpatcher_views_addmethods(vorlclass *c);
