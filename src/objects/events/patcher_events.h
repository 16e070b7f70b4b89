// patcher_events.h: the boxes that turn events of their patcher into messages: "active" (its window
// became active or inactive), "closebang" (a window of its patcher closed), "freebang" (the patcher is
// freed) and "savebang" (the patcher is saved).
#pragma once

// Register the classes in the box namespace (once each).
void active_initclass();
void closebang_initclass();
void freebang_initclass();
void savebang_initclass();

namespace vorl::objects {

// The " Sends bang When ..." text these boxes give for index 0 of any inlet or outlet.
void assist_index0(long n, const char *text, char *out);

}  // namespace vorl::objects
