// wiretap.h: wiretaps, the class "wiretap": a tap that a patch cord puts on its connection to watch
// the messages passing along it. While its watch flag (1) is set the cord's outlet tells it of every
// message sent on that connection, and while the message debugger traces it keeps the last message
// and a count; its break flag (2) makes the debugger stop at the connection. Each tap has an id from 1
// to 1000 (0 when all are taken), unique among the taps alive.
#pragma once

#include "vorl/object.h"

struct outlet;

// Registers the class "wiretap" in "nobox", once.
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
