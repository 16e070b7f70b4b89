// colorpanel_notify.h: the colour panel following the selection of a patcher view. While the panel is
// open it shows the colour of the view's first selected box that has one.
#pragma once

#include "vorl/object.h"

namespace vorl::views {

// Told by a patcher component whenever its view's selection changed; nothing while the panel is closed.
void colorpanel_notify_selection_changed(object *patcherView);

}  // namespace vorl::views
