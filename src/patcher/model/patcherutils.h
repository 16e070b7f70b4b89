// patcherutils.h: what the patcher layer asks of the list of top-level patchers beyond its exported calls.
#pragma once

#include "vorl/object.h"

namespace vorl::patcher {

// Whether the patcher is in the list of top-level patchers.
bool is_toplevel(object *patcher);

}  // namespace vorl::patcher
