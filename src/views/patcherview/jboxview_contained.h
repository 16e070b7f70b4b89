// jboxview_contained.h: the patcher views that a box showing patchers keeps inside itself, one for each
// outer view that shows the box.
#pragma once

#include "vorl/jpatcher_api.h"

namespace vorl::views {

// The view the box shows inside the outer view; null when it shows none there. Box records keep no
// contained views yet, so every box answers null.
object *jboxview_find_containedview(t_jbox *box, object *view);

}  // namespace vorl::views
