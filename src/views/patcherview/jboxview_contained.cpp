// jboxview_contained.cpp: finding the patcher view a box shows inside an outer view.
#include "views/patcherview/jboxview_contained.h"

namespace vorl::views {

object *jboxview_find_containedview(t_jbox *, object *) { return nullptr; }

}  // namespace vorl::views
