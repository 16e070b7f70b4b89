// vorl_object_messages.h: the global object's message families that this folder defines beside the
// class itself: identity and targets, the messages accepted and ignored for older patchers and
// start-up files, and quitting. Each adds its messages to the class "vorl".
#pragma once

#include "vorl/class.h"

void vorl_add_identity_messages(vorlclass *c);
void vorl_add_ignored_messages(vorlclass *c);
void vorl_add_quit_messages(vorlclass *c);
