// wiretap.h: wiretaps, the class "wiretap": a tap that a patch cord puts on its connection to watch
// the messages passing along it. While its watch flag (1) is set the cord's outlet tells it of every
// message sent on that connection, and while the message debugger traces it keeps the last message,
// a count and a history of the newest 2048 atoms; its break flag (2) makes the debugger stop at the
// connection, and its print flag (4) posts each message it records. Each tap has an id from 1 to 1000
// (0 when all are taken), unique among the taps alive. A tap records on whatever thread the outlet
// sends from; its clients hear of the new last message on the main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "vorl/object.h"

struct outlet;

// Registers the classes "wiretap" and "history" in "nobox", once.
void wiretap_initclass();
// A tap on the connection from the outlet to the receiver's inlet, monitoring it with the flags,
// registered under a unique name in "nobox" and listed. The requested id is taken when it is free,
// else the lowest free one. Null when the class is not there.
object *wiretap_new(outlet *out, object *sender, object *receiver, void *receiver_inlet, object *patcher,
                    object *cord, long id, long flags);
// Stops the tap monitoring its connection; freeing it is the caller's.
void wiretap_remove(object *tap);
// The number of taps alive.
long wiretap_count();
// The messages the tap has recorded.
int64_t wiretap_messagecount(object *tap);
// The tap's history as text, oldest atom first, as history_totext_count gives it.
long wiretap_historytext(object *tap, long *length, char **text);
// Tells every tap's cord that it changed, so that its views repaint its badge, and draws the
// Watchpoints window's rows again.
void wiretap_redraw();

// What the Watchpoints window shows and changes of a tap. The taps alive, in ascending order of id.
std::vector<object *> wiretap_list();
// The sender's class name (the empty symbol without a sender), the cord's patcher and the cord.
symbol *wiretap_senderclass(object *tap);
object *wiretap_patcher(object *tap);
object *wiretap_cord(object *tap);
// Sets the message count back to 0.
void wiretap_resetcount(object *tap);
// Whether the tap adds what it records to its history; switching it.
long wiretap_historyon(object *tap);
void wiretap_sethistoryon(object *tap, long on);
// The atoms the history holds; emptying it.
long wiretap_historycount(object *tap);
void wiretap_clearhistory(object *tap);
// Up to max atoms stored before the newest one, newest first, into out: their number (0 while the
// history holds fewer than two atoms).
long wiretap_historybefore_newest(object *tap, long max, atom *out);
