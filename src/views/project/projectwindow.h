// projectwindow.h: the project window: a locked patcher titled with the project's name, at the
// project's remembered place, holding the project view box over its area and the details pane (a
// separator and a markup box) that the project shows below it; linked to the project, which lays it out
// and fills the pane.
#pragma once

#include "vorl/object.h"

namespace vorl::views::project {

// Shows the project's window, making it when it has none: its patcher, or null.
object *projectwindow_show(object *project);

}  // namespace vorl::views::project
