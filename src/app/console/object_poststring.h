// object_poststring.h: the application's side of every console post: the line becomes a row in the
// global console's post queue and a copy in the log. Callable from any thread.
#pragma once

#include "app/console/postqueue.h"
#include "vorl/base.h"

// Posts one line of a kind (0 post, 1 error, 2 warning, 3 bug report, 4 a post on behalf of another
// source) with the post flags, from an object or none.
void object_poststring(object *x, long kind, long flags, const char *text);

namespace vorl {

// The global console's queue, made by the first post; its reader is the main thread.
Postqueue &console_postqueue();
// How many rows were lost because the queue was full.
long console_dropped_rows();

}  // namespace vorl
