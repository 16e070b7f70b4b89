// object_poststring.h: the application's side of every console post: the line becomes a row of the
// global console, a copy in the log, and a message to the post or error listeners. Callable from any
// thread.
#pragma once

#include "vorl/base.h"

// Posts one line of a kind (0 post, 1 error, 2 warning, 3 bug report, 4 a post on behalf of another
// source) with the post flags, from an object or none. The first post of a process makes the console.
void object_poststring(object *x, long kind, long flags, const char *text);

// The kernel frees an object that posted: the console's rows stop referring to it.
void object_consolepurge(object *x);
