// boxcolor_palette.h: inside the application, an entry of the sixteen box colours read without the
// exported box_getcolor's report, for the global object's "getboxcolor".
#pragma once

#include "vorl/jpatcher_api.h"

namespace vorl::patcher {

// Copies entry 0 to 15 of the box colours: true; false (nothing copied) for any other index.
bool boxcolor_entry(long index, t_rgbcolor *colour);

}  // namespace vorl::patcher
