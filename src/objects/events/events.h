// events.h: the boxes that turn events into messages. "key" and "keyup" output every key press or
// release the key feed reports through four outlets (character, platform key code, modifiers,
// platform-independent key code). Events of their patcher: "active" (its window became active or
// inactive), "closebang" (a window of its patcher closed), "freebang" (the patcher is freed) and
// "savebang" (the patcher is saved). The shortcut list the global object fills is in shortcuts.h.
#pragma once

// Register the classes in the box namespace (once each).
void key_initclass();
void keyup_initclass();
void active_initclass();
void closebang_initclass();
void freebang_initclass();
void savebang_initclass();

namespace vorl::objects {

// The " Sends bang When ..." text the boxes of patcher events give for index 0 of any inlet or outlet.
void assist_index0(long n, const char *text, char *out);

}  // namespace vorl::objects
