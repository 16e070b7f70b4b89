// jpatcher_notified.h: what a patcher does when the objects it is attached to notify it: itself (its
// attributes), the application's global object "vorl" (the application's OSC settings), its views,
// its project, a plug-in device and its parameters.
#pragma once

#include "patcher/model/jpatcher.h"

// The patcher's "notify": the sender's registered name, the message, the sender and the data.
vorl_err jpatcher_notify(_jpatcher *p, symbol *sender_name, symbol *message, void *sender, void *data);

// The notification messages of the class "jpatcher" ("notify", "patchernotify", "refresh").
void jpatcher_notify_addmethods(vorlclass *c);
