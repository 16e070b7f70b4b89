// jpatcher_boxnotify.h: box notifications, which reach the patcher's views as "boxnotify" on the main
// thread, and the global scripting-name notifier.
#pragma once

#include "patcher/model/jpatcher.h"

namespace vorl::patcher {
// The global scripting-name notifier (class "varname_notifier" in "nobox", bound to
// "##varname_notifier##"), made with the patcher class; its listeners hear every name given up.
object *varname_notifier();
void make_varname_notifier();
}  // namespace vorl::patcher

// Box notifications: passed to the main thread (defer) and handed over there.
void jpatcher_boxnotify(_jpatcher *p, t_jbox *box, symbol *message);
void jpatcher_doboxnotify(_jpatcher *p, symbol *message, long argc, atom *argv);
