// jbox_messages.h: the messages every box class answers: passing a message on to the box's object, its
// own notifications, and the requests a box makes of its patcher's views.
#pragma once

#include "vorl/jpatcher_api.h"

// "message": the atoms go to the box's object as a message: a leading symbol (not the empty one) is
// the selector; else two or more atoms make a "list", one float a "float", one long an "int"; any
// other single atom, or none, sends nothing.
void jbox_message(t_jbox *box, symbol *s, long argc, atom *argv);
// "bpupdate": the object's "pupdate" answer for the value when it has that method, else null.
void *jbox_bpupdate(t_jbox *box, void *value);
// "boxdump": posts the box's scripting name, its object's class name and its background flag.
void jbox_boxdump(t_jbox *box);
// Requests to the patcher: "startprogress" (the patcher's answer) and "stopprogress" with the box,
// and the box notifications "showannotation" and "clearannotation".
void *jbox_startprogress(t_jbox *box, void *value);
void jbox_stopprogress(t_jbox *box);
void jbox_show_annotation(t_jbox *box);
void jbox_clear_annotation(t_jbox *box);

namespace vorl::patcher {

// The box messages (those of the drawing order and the queries too), added to every box class.
void add_box_messages(vorlclass *c);

}  // namespace vorl::patcher
