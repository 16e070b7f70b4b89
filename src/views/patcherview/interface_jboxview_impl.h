// interface_jboxview_impl.h: the view layer's answers to what boxes ask of their views; the application
// installs them at start-up.
#pragma once

#include "patcher/interface/interface_jboxview.h"

namespace vorl::views {

interface_jboxview &jboxview_interface();

}  // namespace vorl::views
