// jpatcher_tracing.h: switching message tracing (the debugger's stepping through sends) on and off
// for a patcher or a whole patcher tree.
#pragma once

#include "patcher/model/jpatcher.h"

// Sets the patcher's "tracing": switching it on tells the global object "vorl" "traceenable" 1 when
// it was off; switching it off tells it "traceenable" 0 when it was on, and always drops the calls the
// debugger holds for the patcher.
void jpatcher_subenabletracing(_jpatcher *p, long on);
// The same for the patcher and every subpatcher of its tree.
void jpatcher_enabletracing(_jpatcher *p, long on);
