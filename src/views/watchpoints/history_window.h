// history_window.h: a wiretap's history shown in a text editor window titled "Wiretap History" and the
// sender's class name.
#pragma once

#include "vorl/object.h"

namespace vorl::views {

// The window showing the tap's history, oldest atom first; null when the history holds nothing. The
// window frees itself when closed.
object *history_open(object *tap, symbol *classname);

}  // namespace vorl::views
