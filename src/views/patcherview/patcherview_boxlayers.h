// patcherview_boxlayers.h: what a patcher view answers about the boxes it shows and their layers: the
// layer table of each box ("getboxlayer" and its kin), the display's device scale factor and the canvas
// component that takes the cursor.
#pragma once

#include "vorl/class.h"

namespace vorl::views {

// Adds the view's layer, scale and canvas messages to its class.
void declare_patcherview_boxlayer_messages(vorlclass *c);

}  // namespace vorl::views
