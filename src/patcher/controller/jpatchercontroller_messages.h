// jpatchercontroller_messages.h: what the controller's files share inside the controller: the edit
// messages the class registers and the ones a stored history may replay, the controller's own
// notifications, revert to saved and the load-bang queue's end.
#pragma once

#include "patcher/controller/jpatchercontroller.h"

// Adds the attribute edits to the class.
void jpatchercontroller_addeditmethods(vorlclass *c);
// Registers one edit message taking the whole message as atoms; a recorded one is what undo, redo and
// a stored history replay.
void jpatchercontroller_addeditmethod(vorlclass *c, method fn, const char *name, bool recorded);
// Whether a stored history may replay the selector: only edit messages that are recorded.
bool jpatchercontroller_isrecordededit(symbol *selector);

// "notify": a box the load-bang queue listens to going away is cleared from the queue.
void jpatchercontroller_notify(object *controller, symbol *sender_name, symbol *message, object *sender, void *data);
// Stops listening to the queued boxes and drops the queue without banging.
void jpatchercontroller_forgetloadbangs(object *controller);
