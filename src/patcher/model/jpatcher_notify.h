// jpatcher_notify.h: how the patcher tells its views. Cord notifications (jpatcher_linenotify in
// patcher/model/jpatcher.h) reach the views as "linenotify", box notifications (patcher/boxes/jpatcher_boxnotify.h)
// as "boxnotify"; redraws, refreshes and edit transactions are notified to the views.
#pragma once

#include "patcher/model/jpatcher.h"

// The hand-over of a cord notification on the main thread: every view receives "linenotify" with the
// two atoms (message, cord); fewer atoms are ignored.
void jpatcher_dolinenotify(_jpatcher *p, symbol *message, long argc, atom *argv);

// The views are notified "redraw" on the main thread (at once there, else queued to it).
void jpatcher_redraw(_jpatcher *p);
// The views are notified "refresh": later, on the main thread, for jpatcher_refresh ("refresh").
void jpatcher_refresh(_jpatcher *p);
void jpatcher_dorefresh(_jpatcher *p);

// The setters of "locked_bgcolor" and "editing_bgcolor". The first takes one to four numbers (missing
// red, green and blue are 0, a missing alpha 1), announces "locked_bgcolor" and tells the patcher's
// clients "locked_bgcolor" with the colour; the second takes colour atoms and announces "bgcolor".
long jpatcher_attrsetlockedbgcolor(_jpatcher *p, void *attr, long argc, atom *argv);
long jpatcher_attrseteditingbgcolor(_jpatcher *p, void *attr, long argc, atom *argv);

// "begintransaction" / "endtransaction" is notified to the view, or to every view of the patcher when
// the view is null, around a group of edits the views treat as one.
void jpatcher_notifybegintransaction(_jpatcher *p, object *view);
void jpatcher_notifyendtransaction(_jpatcher *p, object *view);

namespace vorl::patcher {
// Hands a notification (the message and the box or cord) to the main thread, where the handler runs.
void defer_notification(_jpatcher *p, void (*handler)(_jpatcher *, symbol *, long, atom *), symbol *message,
                        void *about);
// Sends each view of the patcher the method with a notification's two atoms (message, box or cord).
void tell_views(_jpatcher *p, symbol *method_name, atom *argv);
}  // namespace vorl::patcher

// A typed message, and the step that sends it to one object of a list (every view of a patcher, say).
struct jpatcher_typedmessage {
    symbol *selector;
    long count;
    atom *atoms;
};
long jpatcher_call_object_method_typed(void *x, void *message);
