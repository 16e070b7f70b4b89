// jpatcher_tracing.h: switching message tracing (the debugger's stepping through sends) on and off
// for a patcher or a whole patcher tree.
#pragma once

#include "patcher/model/jpatcher.h"

// Sets the patcher's "tracing" to the mode: 0 off, 1 the message debugger (stepping), 2 illustration
// mode (any other non-zero value is 1). Switching it on tells the global object "vorl" "traceenable" 1
// when it was off; switching it off tells it "traceenable" 0 when it was on, and always drops the calls
// the debugger holds for the patcher. A change of mode is notified as the attribute's change.
void jpatcher_subenabletracing(_jpatcher *p, long on);
// The same for the patcher and every subpatcher of its tree.
void jpatcher_enabletracing(_jpatcher *p, long on);
